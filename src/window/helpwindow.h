// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide in a window of its own, beside the main window. The guide is written once, as HTML in
// docs/, compiled into the program (and installed with it); links to other places open in the system's
// browser through the platform layer, links within the guide move within it.
#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return browser_; }
    // What clicking `url` in the guide does.
    void follow(const QUrl& url);

private:
    QTextBrowser* browser_;
};
