#pragma once
#include <QString>

#include <exception>
#include <utility>

// No exception may cross Qt's event loop. Event handlers and slots that run
// database or file work go through Guarded(): an exception ends the handler
// (the steps after it are not done) and its own text is shown in the standard
// error box under the application title. LumoraApplication::notify() does the
// same for anything that still escapes.

// Shows the text of an exception that ended a handler. Never throws.
void ShowUnhandledError(const QString &text) noexcept;
void ShowUnhandledException(const std::exception &error) noexcept;
void ShowUnknownException() noexcept;

// The class name of an exception's dynamic type, demangled ("std::runtime_error").
QString ExceptionClassName(const std::exception &error);

// Runs f; returns false when it threw (the error has then been shown).
template <class F>
bool Guarded(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception &error) {
        ShowUnhandledException(error);
    } catch (...) {
        ShowUnknownException();
    }
    return false;
}

// Wraps a slot for QObject::connect so that it runs under Guarded():
//   connect(button, &PictureButton::clicked, this, Guard([this] { open(); }));
template <class F>
auto Guard(F f)
{
    return [f = std::move(f)](auto &&...args) mutable {
        Guarded([&] { f(std::forward<decltype(args)>(args)...); });
    };
}
