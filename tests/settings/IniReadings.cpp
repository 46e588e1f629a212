/*
 * Reads the same bytes once with QSettings and once with the project's grammar, and brings both
 * results to one map so that tests can compare them with ==. Both sides build lists with the same
 * helper, so a difference in the maps comes from the reading and not from the way it is shown.
 */
#include "IniReadings.h"

#include "settings/IniLines.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace inireadings {

namespace {

std::string listOf(const QStringList& items)
{
    return "[" + items.join(QLatin1Char('|')).toStdString() + "]";
}

} // namespace

Reading qtReading(const std::string& bytes)
{
    // A new file each time: Qt keeps a file it has read.
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("vantor.conf"));
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    file.close();
    QSettings settings(name, QSettings::IniFormat);
    Reading reading;
    for (const QString& key : settings.allKeys()) {
        const QVariant value = settings.value(key);
        // Stays "typed" for whatever is not a list, string or byte array, such as a rectangle or
        // the invalid value.
        std::string shown = "typed";
        if (value.typeId() == QMetaType::QStringList)
            shown = listOf(value.toStringList());
        else if (value.typeId() == QMetaType::QString)
            shown = "=" + value.toString().toStdString();
        else if (value.typeId() == QMetaType::QByteArray)
            shown = "=" + value.toByteArray().toStdString();
        reading[key.toStdString()] = shown;
    }
    return reading;
}

Reading ourReading(const std::string& bytes)
{
    Reading reading;
    for (const settings::IniLine& line : settings::readIni(bytes).lines) {
        // Groups, blanks, comments and skipped lines carry no key.
        if (line.key.empty())
            continue;
        // A key outside a group stands alone, as in Qt's allKeys. A repeated key overwrites the
        // earlier entry, so the last one wins.
        const std::string key = line.group.empty() ? line.key : line.group + "/" + line.key;
        if (line.value.isTyped) {
            reading[key] = "typed";
        } else if (line.value.isList) {
            QStringList items;
            for (const std::string& item : line.value.items)
                items << QString::fromStdString(item);
            reading[key] = listOf(items);
        } else {
            reading[key] = "=" + line.value.text();
        }
    }
    return reading;
}

Reading withoutHashKeys(Reading reading)
{
    // The first test finds hash keys outside a group, the second those within one, like "display/#
    // old". The map was passed by value, so the caller's stays whole.
    std::erase_if(reading, [](const auto& entry) {
        const std::string& key = entry.first;
        return key.starts_with('#') || key.find("/#") != std::string::npos;
    });
    return reading;
}

} // namespace inireadings
