#include "settings/ReadSettings.h"

#include "settings/SettingsGroup.h"
#include "settings/UnreadableLines.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace settings {

namespace {

// Why the file cannot be read, or nothing where it can. A missing file is
// not a fault: it means every default.
std::optional<std::string> unreadable(const std::filesystem::path& path, bool& missing)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    missing = status.type() == std::filesystem::file_type::not_found;
    if (missing)
        return std::nullopt;
    if (status.type() == std::filesystem::file_type::directory)
        return "is a folder, not a file";
    if (error)
        return error.message();
    if (status.type() != std::filesystem::file_type::regular)
        return "is not a regular file";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return std::nullopt;
}

std::string textOf(const QVariant& value)
{
    // QSettings reads "a, b" as a list: the text keeps its commas.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(',')).trimmed().toStdString();
    return value.toString().trimmed().toStdString();
}

template<class Group>
void readGroup(QSettings& file, Group& group, const std::string& where, std::ostream& err)
{
    file.beginGroup(QString::fromUtf8(Group::Group));
    const SettingsGroup values(
        [&file](std::string_view key) -> std::optional<std::string> {
            const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
            if (!file.contains(name))
                return std::nullopt;
            return textOf(file.value(name));
        },
        [&](std::string_view key, std::string_view why) {
            err << where << ": [" << Group::Group << "] " << key << ": " << why << "; the default is used\n";
        });
    group.read(values);
    file.endGroup();
}

} // namespace

Settings readSettings(const std::filesystem::path& path, std::string_view program, std::ostream& err)
{
    Settings settings;
    const std::string where = std::string(program) + ": " + path.string();
    bool missing = false;
    if (const auto why = unreadable(path, missing)) {
        err << where << ": " << *why << "; every setting keeps its default\n";
        return settings;
    }
    if (missing)
        return settings;

    const std::vector<int> skipped = unreadableLines(path);
    for (int line : skipped)
        err << where << ": line " << line << " is not a [group] or key=value and was skipped\n";
    QSettings file(QString::fromStdString(path.string()), QSettings::IniFormat);
    if (file.status() != QSettings::NoError && skipped.empty())
        err << where << ": a line that could not be read was skipped\n";
    std::apply([&](auto&... group) { (readGroup(file, group, where, err), ...); }, settings.groups());
    return settings;
}

} // namespace settings
