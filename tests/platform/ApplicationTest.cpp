/*
 * Tests how a title is derived from a program's path, the rule that one Application exists at a
 * time, and how an application owns, shows and destroys its forms. The lifetime tests build the
 * application in an inner block, so its destructor has run before the last checks. The run tests
 * use the application and backend of the shared fixture, where the first form created becomes the
 * main form.
 */
#include "HeadlessApp.h"

#include "platform/component/Application.h"
#include "platform/component/Error.h"
#include "platform/component/Form.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitles : public ::testing::TestWithParam<TitleCase> { };

TEST_P(ApplicationTitles, KeepTheFirstLetterAndLowerTheRest)
{
    // Directories go first, then all from the first dot of the file name. So
    // "/opt/v1.2/game.tar.gz" gives "game", the dot in "v1.2" does not count, and ".hidden" leaves
    // nothing.
    EXPECT_EQ(applicationTitle(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Application, ApplicationTitles,
    ::testing::Values(TitleCase { "ProjectVantor", "Projectvantor" },
        TitleCase { "/x/y/ProjectKelmor.exe", "Projectkelmor" },
        TitleCase { "./build/ProjectVantor", "Projectvantor" },
        TitleCase { "/opt/v1.2/game.tar.gz", "game" },
        TitleCase { "ABC-DEF_9", "Abc-def_9" },
        TitleCase { "/usr/bin/", "" },
        TitleCase { "", "" },
        TitleCase { ".hidden", "" }));

// A form that notes its destruction in a shared list.
class NotingForm : public Form {
public:
    NotingForm() = default;
    ~NotingForm() override
    {
        // The list is set after createForm has built the form; until then a destruction goes
        // unnoted.
        if (destroyed)
            destroyed->push_back(name);
    }
    std::vector<std::string>* destroyed = nullptr;
    std::string name;
};

TEST(Application, OnlyOneAtATime)
{
    HeadlessBackend backend;
    EXPECT_FALSE(Application::exists());
    EXPECT_THROW(Application::current(), Error);
    {
        Application first(backend, "First");
        EXPECT_EQ(&Application::current(), &first);
        // The refused second application must leave the first one registered, which the next line
        // checks.
        EXPECT_THROW(Application(backend, "Second"), Error);
        EXPECT_EQ(Application::current().title(), "First");
    }
    EXPECT_FALSE(Application::exists());
    Application again(backend, "Again");
    EXPECT_EQ(&Application::current(), &again);
}

TEST(Application, DestroysItsFormsInReverseOrder)
{
    RecordingBackend backend;
    // Declared outside the block because the forms write to it from their destructors, when the
    // application ends.
    std::vector<std::string> destroyed;
    NotingForm* forms[3] = {};
    {
        Application application(backend, "Test");
        for (int i = 0; i < 3; ++i) {
            application.createForm(forms[i]);
            forms[i]->destroyed = &destroyed;
            forms[i]->name = "form" + std::to_string(i);
        }
    }
    EXPECT_EQ(destroyed, (std::vector<std::string> { "form2", "form1", "form0" }));
    EXPECT_EQ(backend.log, (std::vector<std::string> { "destroyed", "destroyed", "destroyed" }));
}

using ApplicationRun = HeadlessApp;

TEST_F(ApplicationRun, ShowsTheMainFormAndReturnsTheLoopsStatus)
{
    Form* main = nullptr;
    Form* second = nullptr;
    application.createForm(main);
    application.createForm(second);
    EXPECT_EQ(application.run(), 0);
    EXPECT_TRUE(backend.onScreen(*main));
    // Only the form created first is shown by run; later ones wait for a show of their own.
    EXPECT_FALSE(backend.onScreen(*second));
    EXPECT_FALSE(application.terminated());

    // Once an exit status is set, the loop hands it back.
    backend.quit(7);
    EXPECT_EQ(application.run(), 7);
}

TEST_F(ApplicationRun, AMainFormClosedWhileShowingEndsTheRun)
{
    Form* main = nullptr;
    application.createForm(main);
    // The handler fires inside run, when it shows the main form, so the close comes before the
    // loop has returned.
    main->onShow = [&] { main->close(); };
    EXPECT_EQ(application.run(), 0);
    EXPECT_TRUE(application.terminated());
    EXPECT_FALSE(backend.onScreen(*main));
}

} // namespace
