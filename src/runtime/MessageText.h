#pragma once
// User messages: what is wrong, a blank line, the advice, and a closing line end.

#include <QString>

namespace rt {

inline QString messageText(const QString& problem, const QString& advice)
{
    return problem + QStringLiteral("\r\n\r\n") + advice + QStringLiteral("\r\n");
}

}  // namespace rt
