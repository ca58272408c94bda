// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTest>

#include "authorsettings.h"
#include "halvixerror.h"

class TestAuthorSettings : public QObject {
    Q_OBJECT
private slots:
    void build() {
        // The settings text is the name, then the five rules as -1 when set and 0 when clear, then
        // the riddle count. The lines are joined by CR with no trailing break, so an empty name
        // gives an empty first line.
        QCOMPARE(BuildAuthorSettings("Ann", {true, true, true, true, true}, 12),
                 std::string("Ann\r-1\r-1\r-1\r-1\r-1\r12"));
        QCOMPARE(BuildAuthorSettings("", {false, true, false, false, true}, 0),
                 std::string("\r0\r-1\r0\r0\r-1\r0"));
    }

    void split_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lines");
        // Breaks follow these rules: CR, LF and CR LF each end one line, while LF CR counts as
        // two. A break at the very end adds no empty line, and empty input has no lines at all.
        QTest::newRow("empty has no lines") << QByteArray() << QStringList{};
        QTest::newRow("CR") << QByteArray("a\rb") << QStringList{"a", "b"};
        QTest::newRow("LF") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("CR LF is one break") << QByteArray("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
        QTest::newRow("break at the end adds nothing") << QByteArray("a\r") << QStringList{"a"};
        QTest::newRow("empty lines kept") << QByteArray("\r\r") << QStringList{"", ""};
        QTest::newRow("lone break") << QByteArray("\r\n") << QStringList{""};
    }
    void split() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lines);
        QStringList got;
        for (const std::string& l : SplitSettingsLines(text.toStdString())) got << QString::fromStdString(l);
        QCOMPARE(got, lines);
    }

    void ruleFlag_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");  // 1 set, 0 clear, -1 no flag
        // Any decimal number is accepted, with sign, blanks around it, a fraction or an exponent.
        // Zero means clear and any other value means set, so 0.5 and 7 are both set.
        QTest::newRow("-1") << QByteArray("-1") << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("2") << QByteArray("2") << 1;
        QTest::newRow("7") << QByteArray("7") << 1;
        QTest::newRow("True") << QByteArray("True") << 1;
        QTest::newRow("TRUE") << QByteArray("TRUE") << 1;
        QTest::newRow("false") << QByteArray("false") << 0;
        QTest::newRow("blanks and sign") << QByteArray("  +0  ") << 0;
        QTest::newRow("fraction") << QByteArray("0.5") << 1;
        QTest::newRow("zero fraction") << QByteArray("-0.000") << 0;
        QTest::newRow("leading point") << QByteArray(".5") << 1;
        QTest::newRow("trailing point") << QByteArray("3.") << 1;
        QTest::newRow("exponent") << QByteArray("1e-3") << 1;
        QTest::newRow("zero with exponent") << QByteArray("0E+10") << 0;
        // A word other than true or false in any case is refused, and so are a comma separator,
        // hex and an exponent or sign without digits. Blanks are allowed around numbers only, so "
        // True" is refused.
        QTest::newRow("yes") << QByteArray("yes") << -1;
        QTest::newRow("empty") << QByteArray("") << -1;
        QTest::newRow("blank") << QByteArray("  ") << -1;
        QTest::newRow("comma separator") << QByteArray("0,5") << -1;
        QTest::newRow("exponent without digits") << QByteArray("1e") << -1;
        QTest::newRow("sign only") << QByteArray("-") << -1;
        QTest::newRow("padded true") << QByteArray(" True") << -1;
        QTest::newRow("hex") << QByteArray("0x1") << -1;
    }
    void ruleFlag() {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        const auto flag = ReadRuleFlag(line.toStdString());
        QCOMPARE(flag ? int(*flag) : -1, expected);
    }

    void parse() {
        // Break styles may be mixed within one text. Six lines are enough; the seventh, the riddle
        // count, is optional.
        const AuthorSettings s = ParseAuthorSettings("Bob\r\n-1\n0\rTRUE\r7\rfalse");
        QCOMPARE(s.authorName, std::string("Bob"));
        QCOMPARE(s.rules, (RuleFlags{true, false, true, true, false}));
        QVERIFY(!s.riddleCountLine);  // six lines serve as well as seven
        const AuthorSettings t =
            ParseAuthorSettings(BuildAuthorSettings("Eve", {false, false, false, false, true}, 3));
        // The count line is kept as raw text, "3", and is not parsed here.
        QCOMPARE(t.riddleCountLine.value(), std::string("3"));
        QCOMPARE(t.rules, (RuleFlags{false, false, false, false, true}));
    }

    void parseRefusals_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("empty") << QByteArray() << "0 line";
        QTest::newRow("five lines") << QByteArray("a\r0\r0\r0\r0") << "5 line";
        QTest::newRow("yes in line 4") << QByteArray("a\r0\r0\ryes\r0\r0") << "Line 4";
    }
    void parseRefusals() {
        QFETCH(QByteArray, text);
        QFETCH(QString, mentions);
        try {
            (void)ParseAuthorSettings(text.toStdString());
            QFAIL("accepted");
        } catch (const HalvixError& e) {
            QCOMPARE(e.kind(), HalvixError::Kind::BadSettings);
            QVERIFY2(e.message().contains(mentions), qPrintable(e.message()));
        }
    }
};

QTEST_APPLESS_MAIN(TestAuthorSettings)
#include "test_authorsettings.moc"
