#include "formats/project_extras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QString>

namespace lumenfold {

namespace {

constexpr QStringView kFormatKey = u"format";
constexpr QStringView kFormatName = u"lumenfold-project-extras";
constexpr QStringView kVersionKey = u"version";
constexpr int kVersion = 1;
constexpr QStringView kUprightKey = u"photoUpright";
constexpr QStringView kTextsKey = u"texts";
constexpr QStringView kSlotKey = u"slot";
constexpr QStringView kWordsKey = u"words";

Error<> Damaged(std::string reason) {
  return Fail(ErrorCode::Malformed, "the project's extra file " + std::move(reason));
}

}  // namespace

QByteArray EncodeProjectExtras(const ProjectExtras& extras) {
  QJsonArray texts;
  for (std::size_t slot = 0; slot < extras.exactTexts.size(); ++slot) {
    const std::string& words = extras.exactTexts[slot];
    if (words.empty()) continue;
    texts.append(QJsonObject{{kSlotKey.toString(), int(slot)},
                             {kWordsKey.toString(), QString::fromStdString(words)}});
  }
  const QJsonObject root{{kFormatKey.toString(), kFormatName.toString()},
                         {kVersionKey.toString(), kVersion},
                         {kUprightKey.toString(), extras.photoUpright},
                         {kTextsKey.toString(), texts}};
  return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Result<ProjectExtras> DecodeProjectExtras(QByteArrayView bytes) {
  if (std::size_t(bytes.size()) > kProjectExtrasLimit) {
    return Fail(ErrorCode::TooLarge, "the project's extra file is larger than any it writes");
  }
  QJsonParseError parseError{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(bytes.data(), bytes.size()), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    return Damaged("is not JSON: " + parseError.errorString().toStdString());
  }
  if (!document.isObject()) return Damaged("holds no object");
  const QJsonObject root = document.object();
  if (root.value(kFormatKey).toString() != kFormatName) return Damaged("is of another format");
  if (!root.value(kVersionKey).isDouble()) return Damaged("has no version");

  ProjectExtras extras;
  const QJsonValue upright = root.value(kUprightKey);
  if (!upright.isUndefined() && !upright.isBool())
    return Damaged("says nothing clear of the photo");
  extras.photoUpright = upright.toBool(false);

  const QJsonValue texts = root.value(kTextsKey);
  if (texts.isUndefined()) return extras;
  if (!texts.isArray()) return Damaged("lists its texts wrongly");
  for (const QJsonValue& entry : texts.toArray()) {
    const QJsonValue slotValue = entry.toObject().value(kSlotKey);
    const QJsonValue wordsValue = entry.toObject().value(kWordsKey);
    if (!slotValue.isDouble() || !wordsValue.isString())
      return Damaged("has a text without slot or words");
    const double slot = slotValue.toDouble();
    if (slot < 0 || slot >= double(kTextSlots) || slot != double(int(slot))) {
      return Damaged("names a text slot that no project has");
    }
    const QString words = wordsValue.toString();
    if (words.isEmpty() || std::size_t(words.size()) > kMaxTextLength) {
      return Damaged("holds a text longer than a text may be");
    }
    std::string& kept = extras.exactTexts[std::size_t(slot)];
    if (!kept.empty()) return Damaged("gives one text slot twice");
    kept = words.toStdString();
  }
  return extras;
}

}  // namespace lumenfold
