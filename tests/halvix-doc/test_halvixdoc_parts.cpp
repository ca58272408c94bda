// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of halvix-doc on their own: the exit statuses, the rule digits and the listing.
#include <QTest>

#include "commands.h"
#include "listing.h"
#include "riddledocument.h"

using namespace halvixdoc;

// Lets HalvixError::Kind be the type of a QTest data column.
Q_DECLARE_METATYPE(HalvixError::Kind)

class TestHalvixDocParts : public QObject {
    Q_OBJECT
private slots:
    void exitStatuses_data() {
        QTest::addColumn<HalvixError::Kind>("kind");
        QTest::addColumn<int>("status");
        using K = HalvixError::Kind;
        // Only a wrong password and unusable input have statuses of their own; every other kind
        // listed maps to kExitDocument.
        QTest::newRow("wrong password") << K::WrongPassword << kExitWrongPassword;
        QTest::newRow("input that cannot be used") << K::BadInput << kExitUsage;
        for (const K kind : {K::FileMissing, K::BadSignature, K::Truncated, K::NoRecords, K::CannotCreate,
                             K::CannotOpen, K::WriteFailed, K::TooLarge, K::BadSettings, K::Other})
            QTest::newRow(qPrintable(QStringLiteral("document, kind %1").arg(int(kind))))
                << kind << kExitDocument;
    }
    void exitStatuses() {
        QFETCH(HalvixError::Kind, kind);
        QFETCH(int, status);
        QCOMPARE(ExitStatusOf(kind), status);
    }

    void ruleDigits_data() {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("flags");  // as digits again
        // Exactly five digits, each 0 or 1; a wrong length, any other digit or no digits at all
        // gives no value.
        QTest::newRow("10100") << "10100" << true << "10100";
        QTest::newRow("all") << "11111" << true << "11111";
        QTest::newRow("none") << "00000" << true << "00000";
        QTest::newRow("short") << "1010" << false << "";
        QTest::newRow("long") << "101000" << false << "";
        QTest::newRow("other digit") << "10200" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void ruleDigits() {
        QFETCH(QString, digits);
        QFETCH(bool, valid);
        QFETCH(QString, flags);
        const std::optional<RuleFlags> rules = ParseRuleDigits(digits);
        QCOMPARE(rules.has_value(), valid);
        if (!rules) return;
        QString back;
        // The flags are turned back into digits, showing they keep the order the digits were given
        // in.
        for (const bool f : *rules) back += f ? u'1' : u'0';
        QCOMPARE(back, flags);
    }

    void controlCharactersAreShownByCode() {
        // C0 and C1 controls and DEL become <U+XXXX>, while tab and line feed are kept and é is
        // left as it is.
        QCOMPARE(Printable(QStringLiteral("a\x1b[31mb\tc\nd\u0085\u007f\u00e9")),
                 QStringLiteral("a<U+001B>[31mb\tc\nd<U+0085><U+007F>\u00e9"));
    }

    void listing() {
        RiddleList riddles{
            std::get<RiddleEntry>(MakeRiddleEntry(QStringLiteral("Sun7"), QStringLiteral("two\nlines"))),
            RiddleEntry{ScrambleRiddle("bare"), {}, 0}};
        // An odd image index and an extra sub-item show that both are listed; the second entry has
        // no clue.
        riddles[0].imageIndex = -7;
        riddles[0].subItems.push_back("extra\r\x1b");
        const ExportHeader header{QStringLiteral("Ann\x1b"), {true, false, true, false, false}, std::nullopt};
        // The clue's lines are indented three spaces, the added sub-item is listed as number 2,
        // controls in it and in the author's name are shown as codes, and a riddle count of
        // std::nullopt is "none".
        QCOMPARE(QString::fromUtf8(FormatListing(header, riddles)),
                 QStringLiteral("Author: Ann<U+001B>\n"
                                "Rules:\n"
                                "  [x] Allow loader, to peek the riddle\n"
                                "  [ ] Allow loader, to choose depend clue\n"
                                "  [x] Allow Fifty-fifty helper\n"
                                "  [ ] Allow One Letter helper\n"
                                "  [ ] Allow 1 UP helper\n"
                                "Riddle count in the settings: none\n"
                                "Riddles: 2\n"
                                "\n"
                                "1. Sun7\n"
                                "   two\n"
                                "   lines\n"
                                "   image index: -7\n"
                                "   sub-item 2:\n"
                                "     extra<U+000D><U+001B>\n"
                                "\n"
                                "2. bare\n"
                                "   (no clue)\n"));
    }
};

QTEST_GUILESS_MAIN(TestHalvixDocParts)
#include "test_halvixdoc_parts.moc"
