#include "kelmor/Kelmor.h"
#include "platform/Application.h"
#include "platform/qt/QtBackend.h"

int main(int argc, char** argv)
{
    platform::QtBackend backend(argc, argv);
    platform::Application application(backend, platform::applicationTitle(argv[0]));
    application.createForm(Kelmor::Form1);
    return application.run();
}
