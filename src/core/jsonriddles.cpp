// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON reader of the format table: the shape riddleexchange.h describes, read with Qt's reader, each
// refusal placed by its path in the document and its line and column in the text.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <cmath>
#include <limits>
#include <variant>

#include "ansitext.h"
#include "halvixerror.h"
#include "jsonlocator.h"
#include "riddledocument.h"
#include "riddleexchange.h"

namespace {

// A stored text holds at most 65,535 characters of the code page, and one takes at most six bytes of
// the input as a JSON escape: a string beyond that can never be stored and is refused before Qt's reader
// takes it in whole.
constexpr qsizetype kMaxJsonStringBytes = 6 * qsizetype(kMaxTextBytes) + 2;

QString JsonTypeName(QJsonValue::Type type) {
    switch (type) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return QCoreApplication::translate("Halvix", "a boolean");
        case QJsonValue::Double:
            return QCoreApplication::translate("Halvix", "a number");
        case QJsonValue::String:
            return QCoreApplication::translate("Halvix", "a string");
        case QJsonValue::Array:
            return QCoreApplication::translate("Halvix", "an array");
        case QJsonValue::Object:
            return QCoreApplication::translate("Halvix", "an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("missing");
}

// A refusal of a value of the JSON document, to be told with its path and where it stood.
struct JsonFault {
    JsonFault(JsonPath path_, QString reason_, qsizetype charIndex_ = -1, QString key_ = {})
        : path(std::move(path_)), reason(std::move(reason_)), charIndex(charIndex_), key(std::move(key_)) {}

    JsonPath path;
    QString reason;
    qsizetype charIndex;  // the character of a string value the fault is about, or -1
    QString key;          // a key of the object at `path` the fault is about, pointed at instead
};

class JsonRiddleReader {
public:
    // `bytes` may be the reader's only reference to the input: it is let go once Qt's document is made,
    // and fetched again with `reload` only when a refusal needs a line and column. Without `reload` the
    // bytes are kept throughout.
    JsonRiddleReader(QByteArray bytes, const QString& source, std::size_t maxRows,
                     std::function<QByteArray()> reload)
        : bytes_(std::move(bytes)), source_(source), maxRows_(maxRows), reload_(std::move(reload)) {}

    ImportedRiddles read() {
        QJsonParseError error;
        QJsonObject root;
        {
            // Qt's reader refuses a byte-order mark; the file may well start with one.
            const qsizetype bom = bytes_.startsWith("\xEF\xBB\xBF") ? 3 : 0;
            const QJsonDocument doc = QJsonDocument::fromJson(
                QByteArray::fromRawData(bytes_.constData() + bom, bytes_.size() - bom), &error);
            if (error.error != QJsonParseError::NoError)
                throw HalvixError(
                    HalvixError::Kind::BadInput,
                    Where(source_, PositionOfByte(bytes_, error.offset + bom)) + error.errorString());
            if (!doc.isObject())
                throw HalvixError(HalvixError::Kind::BadInput,
                                  Where(source_, PositionOfByte(bytes_, bom)) +
                                      QCoreApplication::translate(
                                          "Halvix", "the document must be an object, not an array"));
            root = doc.object();
        }
        if (const auto repeated = JsonLocator(bytes_).firstRepeatedKey())
            throw HalvixError(
                HalvixError::Kind::BadInput,
                Where(source_, PositionOfByte(bytes_, repeated->first)) +
                    QCoreApplication::translate("Halvix", "the key \"%1\" appears twice in this object")
                        .arg(repeated->second));
        ImportedRiddles out;
        try {
            readHead(root, out);
            checkAuthor(out);
            // From here on the riddles are built from Qt's document alone.
            if (reload_) bytes_ = QByteArray();
            readRiddles(root, out);
        } catch (const JsonFault& fault) {
            throw HalvixError(HalvixError::Kind::BadInput, refusalOf(0, fault).message(source_));
        }
        root = QJsonObject();
        for (const auto& [row, fault] : rowFaults_) out.refusals.push_back(refusalOf(row, fault));
        return out;
    }

private:
    const QByteArray& bytes() {
        if (bytes_.isNull() && reload_) bytes_ = reload_();
        return bytes_;
    }

    ImportRefusal refusalOf(int row, const JsonFault& fault) {
        JsonLocator locator(bytes());
        ImportRefusal refusal;
        refusal.row = row;
        JsonPath path = fault.path;
        if (!fault.key.isEmpty()) path.push_back(fault.key);
        refusal.at = PositionOfByte(bytes(), locator.offsetOf(path, fault.charIndex, !fault.key.isEmpty()));
        refusal.place = PathText(fault.path);
        refusal.reason = fault.reason;
        return refusal;
    }

    // The author name is checked while the text is at hand, so that its refusal names the very place.
    void checkAuthor(ImportedRiddles& out) {
        if (!out.author) return;
        try {
            AuthorNameToStore(*out.author, [&](qsizetype i) {
                return Where(source_, JsonKeyPosition(bytes_, QStringLiteral("author"), i));
            });
        } catch (const HalvixError& e) {
            out.authorRefusal = e.message();
        }
    }

    static void require(const QJsonValue& value, QJsonValue::Type type, const JsonPath& path) {
        if (value.type() != type)
            throw JsonFault{path, QCoreApplication::translate("Halvix", "must be %1, not %2")
                                      .arg(JsonTypeName(type), JsonTypeName(value.type()))};
    }
    static void refuseUnknownKeys(const QJsonObject& object, const QStringList& known, const JsonPath& path) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!known.contains(it.key()))
                throw JsonFault{path,
                                QCoreApplication::translate("Halvix", "unknown key \"%1\" (known keys: %2)")
                                    .arg(it.key(), known.join(QStringLiteral(", "))),
                                -1, it.key()};
        }
    }

    void readHead(const QJsonObject& root, ImportedRiddles& out) {
        refuseUnknownKeys(root,
                          {QStringLiteral("author"), QStringLiteral("rules"), QStringLiteral("riddleCount"),
                           QStringLiteral("riddles")},
                          {});
        const QJsonValue author = root.value(QStringLiteral("author"));
        if (!author.isUndefined() && !author.isNull()) {
            require(author, QJsonValue::String, {QStringLiteral("author")});
            out.author = author.toString();
        }
        const QJsonValue rules = root.value(QStringLiteral("rules"));
        if (!rules.isUndefined() && !rules.isNull()) {
            const JsonPath path{QStringLiteral("rules")};
            require(rules, QJsonValue::Array, path);
            const QJsonArray flags = rules.toArray();
            if (flags.size() != 5)
                throw JsonFault{
                    path, QCoreApplication::translate("Halvix", "must hold five booleans, not %1 values")
                              .arg(flags.size())};
            RuleFlags read{};
            for (int k = 0; k < 5; ++k) {
                require(flags.at(k), QJsonValue::Bool, {QStringLiteral("rules"), k});
                read[static_cast<std::size_t>(k)] = flags.at(k).toBool();
            }
            out.rules = read;
        }
        const QJsonValue count = root.value(QStringLiteral("riddleCount"));
        if (!count.isUndefined() && !count.isNull())
            require(count, QJsonValue::Double, {QStringLiteral("riddleCount")});

        const QJsonValue riddles = root.value(QStringLiteral("riddles"));
        if (riddles.isUndefined())
            throw JsonFault{{}, QCoreApplication::translate("Halvix", "the key \"riddles\" is missing")};
        require(riddles, QJsonValue::Array, {QStringLiteral("riddles")});
        if (static_cast<std::size_t>(riddles.toArray().size()) > maxRows_) {
            const ImportRefusal at =
                refusalOf(0, JsonFault{{QStringLiteral("riddles"), static_cast<int>(maxRows_)}, {}});
            RefuseTooManyRows(Where(source_, at.at) + at.place + QStringLiteral(": "), maxRows_);
        }
    }

    void readRiddles(const QJsonObject& root, ImportedRiddles& out) {
        const QJsonArray list = root.value(QStringLiteral("riddles")).toArray();
        out.entries.reserve(static_cast<std::size_t>(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            try {
                out.entries.push_back(readRiddle(list.at(i), i));
            } catch (const JsonFault& fault) {
                if (rowFaults_.size() < kKeptRefusals) rowFaults_.emplace_back(i + 1, fault);
                ++out.refusedRows;
            }
        }
    }

    RiddleEntry readRiddle(const QJsonValue& value, int index) {
        const JsonPath at{QStringLiteral("riddles"), index};
        const auto path = [&](const QString& key) {
            JsonPath p = at;
            p.push_back(key);
            return p;
        };
        require(value, QJsonValue::Object, at);
        const QJsonObject object = value.toObject();
        refuseUnknownKeys(object,
                          {QStringLiteral("riddle"), QStringLiteral("clue"), QStringLiteral("imageIndex"),
                           QStringLiteral("extraSubItems")},
                          at);

        QString riddle;
        const QJsonValue riddleValue = object.value(QStringLiteral("riddle"));
        if (!riddleValue.isUndefined()) {
            require(riddleValue, QJsonValue::String, path(QStringLiteral("riddle")));
            riddle = riddleValue.toString();
        }
        QString clue;
        const QJsonValue clueValue = object.value(QStringLiteral("clue"));
        if (!clueValue.isUndefined() && !clueValue.isNull()) {
            require(clueValue, QJsonValue::String, path(QStringLiteral("clue")));
            clue = clueValue.toString();
        }
        auto made = MakeRiddleEntry(riddle, clue);
        if (const auto* refusal = std::get_if<EntryRefusal>(&made)) {
            const bool onRiddle = refusal->field == EntryRefusal::Field::Riddle;
            JsonPath where = refusal->reason == EntryRefusal::Reason::Empty
                                 ? at
                                 : path(onRiddle ? QStringLiteral("riddle") : QStringLiteral("clue"));
            throw JsonFault{std::move(where), refusal->describe(onRiddle ? riddle : clue), refusal->index};
        }
        RiddleEntry entry = std::get<RiddleEntry>(std::move(made));

        const QJsonValue image = object.value(QStringLiteral("imageIndex"));
        if (!image.isUndefined()) {
            require(image, QJsonValue::Double, path(QStringLiteral("imageIndex")));
            const double number = image.toDouble();
            if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max())
                throw JsonFault{path(QStringLiteral("imageIndex")),
                                QCoreApplication::translate(
                                    "Halvix", "must be a whole number from -2147483648 to 2147483647")};
            entry.imageIndex = static_cast<std::int32_t>(number);
        }
        const QJsonValue extra = object.value(QStringLiteral("extraSubItems"));
        if (!extra.isUndefined()) {
            require(extra, QJsonValue::Array, path(QStringLiteral("extraSubItems")));
            const QJsonArray items = extra.toArray();
            if (static_cast<std::size_t>(items.size()) + 1 > kMaxSubItems)
                throw JsonFault{
                    path(QStringLiteral("extraSubItems")),
                    QCoreApplication::translate("Halvix", "a riddle holds at most %1 extra sub-items")
                        .arg(kMaxSubItems - 1)};
            for (int k = 0; k < items.size(); ++k) {
                JsonPath itemPath = path(QStringLiteral("extraSubItems"));
                itemPath.push_back(k);
                require(items.at(k), QJsonValue::String, itemPath);
                entry.subItems.push_back(extraSubItem(items.at(k).toString(), itemPath));
            }
        }
        return entry;
    }

    // An extra sub-item is stored exactly as given.
    static std::string extraSubItem(const QString& text, const JsonPath& path) {
        auto checked = CheckStorable(text, LineBreaks::Allowed);
        if (const auto* refusal = std::get_if<StorableTextRefusal>(&checked))
            throw JsonFault{path,
                            refusal->describe(QCoreApplication::translate("Halvix", "the extra sub-item")),
                            refusal->index};
        std::string bytes = std::get<std::string>(std::move(checked));
        if (bytes.size() > kMaxTextBytes)
            throw JsonFault{path, QCoreApplication::translate(
                                      "Halvix",
                                      "the extra sub-item takes %1 bytes in the document, more than the %2 a "
                                      "text can hold")
                                      .arg(bytes.size())
                                      .arg(kMaxTextBytes)};
        return bytes;
    }

    QByteArray bytes_;
    const QString& source_;
    const std::size_t maxRows_;
    std::function<QByteArray()> reload_;
    std::vector<std::pair<int, JsonFault>> rowFaults_;
};

[[noreturn]] void RefuseLongJsonString(const QByteArray& bytes, qsizetype at, const QString& source) {
    throw HalvixError(HalvixError::Kind::BadInput,
                      Where(source, PositionOfByte(bytes, at)) +
                          QCoreApplication::translate(
                              "Halvix",
                              "the text that starts here is longer than %1 bytes, far more than a document "
                              "can store in a text")
                              .arg(kMaxJsonStringBytes));
}

}  // namespace

ImportedRiddles ReadJsonRiddles(QByteArray bytes, const QString& source, std::size_t maxRows,
                                const std::function<QByteArray()>& reload) {
    // Qt's reader checks UTF-8 less strictly; this one refuses what it would let through, with a place.
    CheckUtf8(bytes, source);
    if (const qsizetype at = FirstLongJsonString(bytes, kMaxJsonStringBytes); at >= 0)
        RefuseLongJsonString(bytes, at, source);
    // With `reload`, the reader lets go of the text once Qt's document is made; a refusal reads it again
    // for its place.
    return JsonRiddleReader(std::move(bytes), source, maxRows, reload).read();
}

TextPos JsonKeyPosition(const QByteArray& json, const QString& key, qsizetype charIndex) {
    JsonLocator locator(json);
    return PositionOfByte(json, locator.offsetOf({key}, charIndex));
}
