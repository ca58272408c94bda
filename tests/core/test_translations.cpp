// SPDX-License-Identifier: GPL-3.0-or-later
// The German translation: every message translated, with the placeholders and the edges the code
// composes its messages from; and, installed as the program installs it, German texts out of the core
// where the C locale leaves them English, with the file formats' own words untouched.
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include <vector>

#include "authorsettings.h"
#include "documentformat.h"
#include "halvixerror.h"
#include "inputfile.h"
#include "riddledocument.h"
#include "riddleexchange.h"
#include "translations.h"

namespace {

struct TsMessage {
    QString context;
    QString source;
    QStringList translations;  // one, or one per plural form
    QString type;              // "unfinished", "vanished", "obsolete" or empty
    qint64 line = 0;           // of the .ts, for the failure messages
};

// Every message of the .ts at `path`; `error` tells why it could not be read.
std::vector<TsMessage> ReadTs(const QString& path, QString* error) {
    std::vector<TsMessage> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return messages;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage* message = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name") && !message) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            messages.push_back(TsMessage{context, {}, {}, {}, xml.lineNumber()});
            message = &messages.back();
        } else if (name == QLatin1String("source") && message) {
            message->source = xml.readElementText();
        } else if (name == QLatin1String("translation") && message) {
            message->type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural message holds its forms in <numerusform> elements; the others, the text itself.
            QString text;
            bool forms = false;
            while (!xml.atEnd()) {
                const auto token = xml.readNext();
                if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("numerusform")) {
                    forms = true;
                    message->translations.append(xml.readElementText());
                } else if (token == QXmlStreamReader::Characters && !forms) {
                    text += xml.text();
                } else if (token == QXmlStreamReader::EndElement &&
                           xml.name() == QLatin1String("translation")) {
                    break;
                }
            }
            if (!forms) message->translations.append(text);
            message = nullptr;
        }
    }
    if (xml.hasError()) *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

// The arguments a text takes, as QString::arg fills them: "%1" and "%L1" are the same argument.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?([1-9][0-9]?|n)"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) found.append(it.next().captured(1));
    found.sort();
    return found;
}

// Blanks and line breaks at either end: where the code joins pieces, they are what keeps words apart.
QString Edges(const QString& text) {
    qsizetype head = 0;
    while (head < text.size() && text.at(head).isSpace()) ++head;
    qsizetype tail = text.size();
    while (tail > head && text.at(tail - 1).isSpace()) --tail;
    return text.left(head) + u'|' + text.mid(tail);
}

// Texts of the window's form that are not for people: resource paths, style sheets, key sequences.
bool IsMachineText(const QString& source) {
    static const QRegularExpression styleSheet(QStringLiteral("^[a-z-]+:[^;]*;$"));
    static const QRegularExpression keys(
        QStringLiteral("^((Ctrl|Shift|Alt|Meta)\\+)*(F[0-9]{1,2}|Del|Ins|Home|End|Esc|Tab|Return|Enter|"
                       "Backspace|PgUp|PgDown|[A-Z0-9])$"));
    return source.startsWith(QLatin1String(":/")) || styleSheet.match(source).hasMatch() ||
           keys.match(source).hasMatch();
}

QString Where(const TsMessage& m) {
    return QStringLiteral("line %1 [%2] \"%3\"").arg(m.line).arg(m.context, m.source);
}

// Takes back every translation InstallTranslations put in, as if the program had just started.
void RemoveTranslations() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

RiddleEntry Typed(const QString& riddle, const QString& clue) {
    return std::get<RiddleEntry>(MakeRiddleEntry(riddle, clue));
}

QString RefusalOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const HalvixError& e) {
        return e.message();
    }
    return QStringLiteral("<no refusal>");
}

// Riddles read from `bytes`, or what refused them all in `error`.
ImportedRiddles Imported(const QByteArray& bytes, const QString& format, QString* error) {
    try {
        return ReadRiddles(bytes, *ExchangeFormatNamed(format), QStringLiteral("in.") + format);
    } catch (const HalvixError& e) {
        *error = e.message();
    }
    return {};
}

// The first refused row of a CSV import, as halvix-doc and the window report it.
QString CsvRefusal(const QByteArray& csv) {
    QString error;
    const ImportedRiddles read = Imported(csv, QStringLiteral("csv"), &error);
    if (!error.isEmpty()) return QStringLiteral("<the whole input refused: %1>").arg(error);
    return read.refusals.empty() ? QStringLiteral("<no refusal>")
                                 : read.refusals.front().message(QStringLiteral("in.csv"));
}

QTemporaryDir& Folder() {
    static QTemporaryDir dir;
    return dir;
}

// The core's texts, each through the code that puts it together.
const std::vector<std::function<QString()>>& Samples() {
    static const std::vector<std::function<QString()>> samples = {
        // 0: the open with a wrong password
        [] {
            const QString path = Folder().filePath(QStringLiteral("wrong.rdz"));
            SaveRiddleDocument(path, {Typed(QStringLiteral("ABC"), QStringLiteral("a clue"))},
                               BuildAuthorSettings("Ann", RuleFlags{}, 1), "right");
            return RefusalOf([&] { OpenRiddleDocument(path, "not the right one"); });
        },
        // 1: a rule of the window's rule list
        [] { return RuleTexts()[2]; },
        // 2: a refused row, from the place, the row, the field, " holds ", the character and the reason
        [] { return CsvRefusal("riddle,clue\nA\xC3\xA4,x\n"); },
        // 3: a character the code page cannot hold
        [] { return CsvRefusal("riddle,clue\nABC,x\xCE\xA9\n"); },
        // 4: a size with a fraction, in the number format of the locale the program runs in
        [] {
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
            const QString size = DescribeSize(3 * 1024 * 1024 / 2);
            QLocale::setDefault(QLocale::c());
            return size;
        },
        // 5: the password the open's prompt cannot take
        [] { return PasswordRefusal(300).value_or(QString()); },
    };
    return samples;
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(Folder().isValid());
        QString error;
        messages_ = ReadTs(QStringLiteral(HALVIX_TS), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!messages_.empty(), "no message read from " HALVIX_TS);
    }
    void cleanup() { RemoveTranslations(); }

    // --- The .ts -------------------------------------------------------------------------------

    void everyMessageTranslated() {
        QStringList open;
        for (const TsMessage& m : messages_) {
            if (m.type == QLatin1String("vanished") || m.type == QLatin1String("obsolete")) continue;
            const bool empty =
                m.translations.isEmpty() || std::any_of(m.translations.cbegin(), m.translations.cend(),
                                                        [](const QString& t) { return t.isEmpty(); });
            if (m.type == QLatin1String("unfinished") || empty) open.append(Where(m));
        }
        QVERIFY2(open.isEmpty(), qPrintable(QStringLiteral("not translated:\n") + open.join(u'\n')));
    }

    void placeholdersKept() {
        QStringList wrong;
        for (const TsMessage& m : messages_) {
            for (const QString& t : m.translations) {
                if (!t.isEmpty() && Placeholders(t) != Placeholders(m.source))
                    wrong.append(Where(m) + QStringLiteral(" -> \"%1\"").arg(t));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("placeholders differ:\n") + wrong.join(u'\n')));
    }

    // " holds ", "row %1: ", "\nand %1 more": pieces the code joins keep their blanks and line breaks.
    void edgesKept() {
        QStringList wrong;
        for (const TsMessage& m : messages_) {
            for (const QString& t : m.translations) {
                if (!t.isEmpty() && Edges(t) != Edges(m.source))
                    wrong.append(Where(m) + QStringLiteral(" -> \"%1\"").arg(t));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("edges differ:\n") + wrong.join(u'\n')));
    }

    void machineTextsUntouched() {
        QStringList wrong;
        for (const TsMessage& m : messages_) {
            if (!IsMachineText(m.source)) continue;
            for (const QString& t : m.translations) {
                if (t != m.source) wrong.append(Where(m) + QStringLiteral(" -> \"%1\"").arg(t));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("changed:\n") + wrong.join(u'\n')));
    }

    // --- Installed -----------------------------------------------------------------------------

    void coreTexts_data() {
        QTest::addColumn<int>("sample");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("wrong password") << 0 << "Password is incorrect"
                                        << "Das Passwort ist falsch";
        QTest::newRow("rule") << 1 << "Allow Fifty-fifty helper"
                              << "Fifty-fifty-Helfer erlauben";
        QTest::newRow("riddle character") << 2
                                          << "in.csv:2:2: row 1: the riddle holds \"\u00E4\" (U+00E4); a "
                                             "riddle is made of the letters A to "
                                             "Z, a to z and the digits 0 to 9 only"
                                          << "in.csv:2:2: Datensatz 1: das Rätsel enthält „\u00E4“ (U+00E4); "
                                             "ein Rätsel besteht nur aus den "
                                             "Buchstaben A bis Z, a bis z und den Ziffern 0 bis 9";
        QTest::newRow("code page") << 3
                                   << "in.csv:2:6: row 1: the clue holds \"\u03A9\" (U+03A9), which the "
                                      "document's code page cannot hold"
                                   << "in.csv:2:6: Datensatz 1: der Hinweis enthält „\u03A9“ (U+03A9), das "
                                      "die Codepage des Dokuments "
                                      "nicht darstellen kann";
        QTest::newRow("size") << 4 << "1.5 MB"
                              << "1,5 MB";
        QTest::newRow("long password") << 5
                                       << "The password is longer than 255 characters (it has 300): the "
                                          "password prompt of the open takes no "
                                          "more"
                                       << "Das Passwort ist länger als 255 Zeichen (es hat 300): Die "
                                          "Passwortabfrage beim Öffnen nimmt nicht "
                                          "mehr an";
    }
    void coreTexts() {
        QFETCH(int, sample);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const auto& text = Samples().at(static_cast<std::size_t>(sample));

        QVERIFY(!InstallTranslations(QLocale::c()));
        QCOMPARE(text(), english);
        RemoveTranslations();
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
        QCOMPARE(text(), german);
    }

    // The CSV header and the JSON keys are looked up and written through the translation: in German
    // they must still be the files' own.
    void fileWordsUnderGerman() {
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
        QString error;
        const ImportedRiddles csv = Imported("riddle,clue\nABC,a clue\n", QStringLiteral("csv"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(csv.refusedRows, std::size_t(0));
        QCOMPARE(csv.entries.size(), std::size_t(1));
        const ImportedRiddles json =
            Imported(R"({"riddles": [{"riddle": "ABC", "clue": "a clue"}]})", QStringLiteral("json"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(json.refusedRows, std::size_t(0));
        QCOMPARE(json.entries.size(), std::size_t(1));
        QCOMPARE(RiddleOf(json.entries.front()), QStringLiteral("ABC"));
        QCOMPARE(ClueOf(json.entries.front()), QStringLiteral("a clue"));

        const RiddleList riddles{Typed(QStringLiteral("ABC"), QStringLiteral("a clue"))};
        QCOMPARE(WriteRiddles(*ExchangeFormatNamed(u"csv"), ExportHeader{}, riddles),
                 QByteArray("riddle,clue\r\nABC,a clue\r\n"));
        const QByteArray written = WriteRiddles(*ExchangeFormatNamed(u"json"), ExportHeader{}, riddles);
        QVERIFY2(written.contains("\"riddle\": \"ABC\"") && written.contains("\"clue\": \"a clue\""),
                 written.constData());
    }

private:
    std::vector<TsMessage> messages_;
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
