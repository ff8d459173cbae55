// Demo server: serves the demo fixtures on 127.0.0.1 and prints the port it listens on.
#include "DemoHandlers.h"
#include "FakeServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // The default 0 lets the system pick a free port, which is then printed.
    QCommandLineOption portOption({"p", "port"}, "Port to listen on (0 = any free port).", "port", "0");
    QCommandLineOption fixturesOption({"f", "fixtures"}, "Fixture folder (may be repeated).", "dir");
    parser.addOption(portOption);
    parser.addOption(fixturesOption);
    parser.process(app);

    kelo::fake::FakeServer server;
    // Each fixture folder is loaded and gets demo handlers installed, one folder after another in
    // command-line order.
    for (const QString &dir : parser.values(fixturesOption)) {
        server.loadFixtures(dir);
        kelo::fake::installDemoHandlers(server, dir);
    }
    if (!server.start(parser.value(portOption).toUShort())) {
        std::fprintf(stderr, "kelo-fake-server: cannot listen on 127.0.0.1:%s\n", qPrintable(parser.value(portOption)));
        return 1;
    }
    std::printf("listening %s\n", qPrintable(server.baseUrl().toString()));
    // The flush makes the printed URL reach a process reading stdout before the event loop starts.
    std::fflush(stdout);
    return app.exec();
}
