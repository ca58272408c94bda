// SPDX-License-Identifier: GPL-3.0-or-later
#include "maskedfield.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

class MaskStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return kMaskCharacter;
        // Never show the last typed character in plain text, not even for a moment.
        if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for every masked field of the application; it goes with the application.
QStyle* maskStyle() {
    static QPointer<MaskStyle> style;
    if (!style) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        style = new MaskStyle(base);
        style->setParent(qApp);
    }
    return style;
}

bool DrawsMask(const QFont& font) { return QFontMetrics(font).inFontUcs4(kMaskCharacter); }

}  // namespace

void ApplyMaskedLook(QLineEdit* edit) {
    edit->setStyle(maskStyle());
    edit->setEchoMode(QLineEdit::Password);
    if (DrawsMask(edit->font())) return;
    // The field's own font lacks the square: take the first common font that has it.
    static const char* const candidates[] = {"Segoe UI Symbol", "Segoe UI",           "Arial Unicode MS",
                                             "DejaVu Sans",     "Noto Sans Symbols2", "FreeSans",
                                             "Liberation Sans"};
    for (const char* family : candidates) {
        QFont font = edit->font();
        font.setFamily(QString::fromLatin1(family));
        if (QFontInfo(font).family() == QLatin1String(family) && DrawsMask(font)) {
            edit->setFont(font);
            return;
        }
    }
}
