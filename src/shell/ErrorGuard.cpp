/*
 * Every entry point ends in ShowUnhandledError, which shows the standard error box. If the box
 * itself throws, the text goes to the console log instead, so none of these functions can throw.
 */
#include "shell/ErrorGuard.h"

#include "shell/Dialogs.h"

#include <QtGlobal>

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

void ShowUnhandledError(const QString &text) noexcept
{
    try {
        StandardErrorBox(text);
    } catch (...) {
        // The box itself failed; there is nobody left to tell but the console.
        qCritical("Lumora: unhandled error: %s", qUtf8Printable(text));
    }
}

void ShowUnhandledException(const std::exception &error) noexcept
{
    ShowUnhandledError(QString::fromUtf8(error.what()));
}

void ShowUnknownException() noexcept
{
    ShowUnhandledError(QStringLiteral("未知错误"));
}

QString ExceptionClassName(const std::exception &error)
{
    const char *mangled = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, which std::free releases. When demangling fails
    // (nonzero status or null result), the raw mangled name is returned instead.
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : mangled);
}
