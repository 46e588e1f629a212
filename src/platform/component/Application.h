#pragma once

#include "platform/component/Backend.h"
#include "platform/component/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The application object: owns the forms, knows the main form (the first one
// created) and the title, and is the one edge of the event loop where errors
// are caught. Exactly one exists at a time; forms and timers find it through
// Application::current().
class Application {
public:
    Application(Backend& backend, std::string title);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application; throws Error when there is none.
    static Application& current();
    static bool exists();

    Backend& backend() { return m_backend; }
    const std::string& title() const { return m_title; }

    // Creates a form of class F, stores it in `variable` and keeps it for the
    // application's life. The first form created is the main form.
    template<class F>
    void createForm(F*& variable)
    {
        auto form = std::make_unique<F>();
        variable = form.get();
        adopt(std::move(form));
    }
    Form* mainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }

    // Shows the main form and delivers events until it closes; returns the
    // exit status (0 when the main form closed).
    int run();
    // Ends the event loop once the current event has been handled.
    void terminate();
    bool terminated() const { return m_terminated; }

    // Runs one event handler. An Error escaping it ends the handler and is
    // shown in the error box; then the loop goes on. Running out of memory
    // shows OutOfMemoryText, any other exception UnexpectedErrorText with its
    // own text after ": ". Nothing else catches errors.
    void deliver(const std::function<void()>& handler);

    void showMessage(const std::string& text);
    // The error box: the text with "." appended when its last character sorts after ".".
    void showError(const std::string& text);

private:
    void adopt(std::unique_ptr<Form> form);

    Backend& m_backend;
    std::string m_title;
    std::vector<std::unique_ptr<Form>> m_forms;
    bool m_terminated = false;
};

// Error box texts for failures that are not the system's own errors.
extern const std::string OutOfMemoryText;
extern const std::string UnexpectedErrorText;

// The application title for an executable: its file name before the first
// ".", with every letter after the first in lower case ("ProjectVantor" ->
// "Projectvantor").
std::string applicationTitle(std::string_view executablePath);

// A modal information box with the text and an OK button.
void ShowMessage(const std::string& text);

} // namespace platform
