// SPDX-License-Identifier: GPL-3.0-or-later
// poppler's command-line tools (Debian package poppler-utils), through which the tests read back the PDF
// files the program writes: their text (pdftotext), information (pdfinfo), fonts (pdffonts) and pages
// as pictures (pdftoppm). They are Linux programs: a Windows build's tests under wine skip what needs them.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

struct ToolRun {
    int exitCode = -1;  // -1: it did not start, or crashed
    QByteArray out;
    QByteArray err;
};

inline ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The text of the PDF at `path`, UTF-8, pages ended by a form feed: with `layout`, each line of a page as
// one line (the table's row beside its number), else in reading order. Empty when pdftotext failed or
// complained.
inline QString PdfText(const QString& path, bool layout = true) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout) arguments.append(QStringLiteral("-layout"));
    const ToolRun run =
        RunTool(QStringLiteral("pdftotext"), arguments + QStringList{path, QStringLiteral("-")});
    if (run.exitCode != 0 || !run.err.isEmpty()) {
        qWarning("pdftotext %s: %s", qPrintable(path), run.err.constData());
        return {};
    }
    return QString::fromUtf8(run.out);
}

// The lines of a PDF's text with their blanks run together and the empty ones left out.
inline QStringList PdfLines(const QString& path) {
    QStringList lines;
    for (const QString& line : PdfText(path).split(u'\n')) {
        const QString simplified = QString(line).remove(u'\f').simplified();
        if (!simplified.isEmpty()) lines.append(simplified);
    }
    return lines;
}

// Skips the test where poppler's tools cannot run; fails where they should but are missing.
#ifdef _WIN32
#define NEED_POPPLER() QSKIP("poppler's tools are Linux programs")
#else
#define NEED_POPPLER()                                                                   \
    QVERIFY2(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).exitCode == 0, \
             "pdftotext is missing (Debian package poppler-utils)")
#endif
