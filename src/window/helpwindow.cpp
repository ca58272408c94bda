// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "desktop.h"

// The guide is compiled into this static library; its resource is registered where it is first needed.
static void InitGuide() { Q_INIT_RESOURCE(guide); }

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    InitGuide();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QCoreApplication::translate("MainWindow", "Halvix Help"));
    browser_->setObjectName(QStringLiteral("guide"));
    browser_->setAccessibleName(QCoreApplication::translate("MainWindow", "User guide"));
    browser_->setOpenLinks(false);
    browser_->setSource(QUrl(QStringLiteral("qrc:/halvix/guide.html")));
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::follow(const QUrl& url) {
    // A place in the guide itself: its fragment alone, or the guide's own address.
    const QUrl resolved = browser_->source().resolved(url);
    if (resolved.scheme() == QLatin1String("qrc")) {
        if (!url.fragment().isEmpty())
            browser_->scrollToAnchor(url.fragment());
        else
            browser_->setSource(resolved);
        return;
    }
    desktop().openUrl(url);
}
