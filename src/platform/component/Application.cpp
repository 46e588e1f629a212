/*
 * Registers the one live application in a file-level pointer, which current() hands to forms,
 * timers, controls and free functions. run() shows the main form and then enters the backend's
 * loop, from which handlers are run through deliver(), so that an escaping exception becomes an
 * error box. terminate() both sets a flag and tells the backend to quit, because the main form can
 * close before the loop has started.
 */
#include "platform/component/Application.h"

#include "platform/component/Error.h"

#include <exception>
#include <new>
#include <utility>

namespace platform {

namespace {
Application* currentApplication = nullptr;
}

const std::string OutOfMemoryText = "Not enough memory";
const std::string UnexpectedErrorText = "Unexpected error";

Application::Application(Backend& backend, std::string title)
    : m_backend(backend)
    , m_title(std::move(title))
{
    // Throwing here leaves the pointer on the first application: the destructor of a half-built
    // object does not run, so it cannot clear it.
    if (currentApplication)
        throw Error("Only one application can run at a time");
    currentApplication = this;
}

Application::~Application()
{
    // Later forms may refer to earlier ones, so they go first.
    while (!m_forms.empty())
        m_forms.pop_back();
    // Cleared only after the forms are gone: a form's destructor checks exists() before telling
    // the backend to release its window, and would skip that if this came first.
    currentApplication = nullptr;
}

Application& Application::current()
{
    if (!currentApplication)
        throw Error("No application is running");
    return *currentApplication;
}

bool Application::exists() { return currentApplication != nullptr; }

void Application::adopt(std::unique_ptr<Form> form) { m_forms.push_back(std::move(form)); }

int Application::run()
{
    if (Form* form = mainForm())
        form->show();
    // A main form closed while it was being shown has ended the program already.
    if (m_terminated)
        return 0;
    return m_backend.runLoop();
}

void Application::terminate()
{
    m_terminated = true;
    m_backend.quit(0);
}

void Application::deliver(const std::function<void()>& handler)
{
    // Whatever ends a handler ends only that handler: the loop goes on.
    try {
        // Error and std::bad_alloc both derive from std::exception, so they are caught ahead of
        // it; otherwise their texts would come out behind "Unexpected error: ".
        try {
            handler();
        } catch (const Error& error) {
            showError(error.what());
        } catch (const std::bad_alloc&) {
            showError(OutOfMemoryText);
        } catch (const std::exception& error) {
            showError(UnexpectedErrorText + ": " + error.what());
        } catch (...) {
            showError(UnexpectedErrorText);
        }
    } catch (...) {
        // The box itself failed (memory is still short): nothing can be shown.
    }
}

void Application::showMessage(const std::string& text) { m_backend.messageBox(BoxKind::Information, m_title, text); }

void Application::showError(const std::string& text)
{
    // The empty test comes first because back() needs a character. The unsigned comparison puts
    // bytes above 127, as in UTF-8 text, after "." too. "Disk read error" gains a stop, "Really?"
    // becomes "Really?.", and "Done!" stays, since "!" sorts before ".".
    const bool needsStop = !text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.');
    m_backend.messageBox(BoxKind::Error, m_title, needsStop ? text + "." : text);
}

std::string applicationTitle(std::string_view executablePath)
{
    // Without a slash, find_last_of returns npos and adding 1 wraps to 0, so the whole path is the
    // name. "/opt/MyGame.bin" gives "MyGame.bin", then "MyGame", then "Mygame".
    std::string_view name = executablePath.substr(executablePath.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z')
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
    }
    return title;
}

void ShowMessage(const std::string& text) { Application::current().showMessage(text); }

} // namespace platform
