// The composition root: the application object and the shell that owns everything else.
#include "AppShell.h"

#include <QGuiApplication>

int main(int argc, char **argv)
{
    kelo::AppShell::prepareProcess();
    QGuiApplication app(argc, argv);
    kelo::AppShell shell;
    return shell.run(app.arguments());
}
