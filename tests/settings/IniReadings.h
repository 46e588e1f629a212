#pragma once

#include <map>
#include <string>

// What a settings file holds, by full key ("display/scale"), as Qt's INI
// reader and as our grammar read it, in one form to compare: "=text",
// "[item|item]" for a list, "typed" for Qt's typed values.
namespace inireadings {

using Reading = std::map<std::string, std::string>;

Reading qtReading(const std::string& bytes);
Reading ourReading(const std::string& bytes);

// Qt's reading without the keys our grammar reads as comments ("#...").
Reading withoutHashKeys(Reading reading);

} // namespace inireadings
