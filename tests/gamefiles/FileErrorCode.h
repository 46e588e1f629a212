#pragma once

#include "platform/component/Error.h"

#include <functional>

// The code of the file error that `operation` throws, or 0 when it throws none.
inline int fileErrorCode(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const platform::Error& error) {
        return error.code();
    }
    return 0;
}
