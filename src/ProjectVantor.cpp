#include "game/UnitVantor.h"
#include "game/UnitVantor2.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv)
{
    platform::QtBackend backend(argc, argv);
    platform::Application application(backend, platform::applicationTitle(argv[0]));
    // The title window is created first, which makes it the main window.
    application.createForm(Form2);
    application.createForm(Form1);
    return application.run();
}
