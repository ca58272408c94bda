// SPDX-License-Identifier: GPL-3.0-or-later
// Labels that keep to the room the window's layout gives them when the platform's font is wider than
// the one the layout was made with.
#pragma once

class QLabel;
class QWidget;

// The largest size of the label's font, down to 6 pixels, at which its text fits the label's own width.
void FitToWidth(QLabel* label);

// Every label under `root` grows to the right rather than cut its text off, and takes a condensed face
// where even that would run under the control beside it or past its parent's edge; labels of one font
// condense together.
void WidenClippedLabels(QWidget* root);
