// The local route search over many seeded random pairs of ends: per mode and band of distance, the
// worst stretch off the streets at an end, the plans off the streets, the worst ratio of plan 0 to
// the way along the lattice, the plans that turn back, the walks whose plan 0 is not the shortest
// way along the streets, the worst walk back to a ride's first stop, the walks whose plan 0 crosses
// a block where a way along the streets is nearly as short, the plans that come back across their
// start, those that circle the destination's block and those with a step of no length, and how a
// drive's plan 0 compares with the shortest drive that never turns back (the worst metres over it,
// the plans over it by more than 5 m and by more than 1.25 times, those joining a street further
// than the nearest for no shorter drive, those turning round on a street) and how its further plans
// compare with plan 0 (shown shorter, share of their length off it); a digest of every walking and
// transit plan (a change to drives alone leaves it as it was); then the faults found
// (tests/support/RouteFigures.h says what each one is), the first ones in full.
//
//   bench_routes [pairs per city and band, 48: 384 a band over the 8 demo cities] [seed] [faults shown]
//
// Bands: four of distance between the ends, and one of ends 60–200 m apart inside one block.
#include "RouteFigures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QElapsedTimer>
#include <cstdio>

using namespace kelo::test::routes;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int perCityAndBand = args.size() > 1 ? args.at(1).toInt() : 48;
    const quint32 seed = args.size() > 2 ? args.at(2).toUInt() : 20261213;
    const int shown = args.size() > 3 ? args.at(3).toInt() : 40;

    const QList<Pair> pairs = randomPairs(seed, perCityAndBand);
    if (pairs.isEmpty()) {
        std::fprintf(stderr, "no demo places\n");
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    Figures figures;
    QStringList faults;
    for (const Pair &pair : pairs)
        faults << checkPair(pair, figures);
    const double seconds = timer.elapsed() / 1000.0;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const Pair &pair : pairs)
        for (kelo::RouteMode mode : {kelo::RouteMode::Walking, kelo::RouteMode::Transit}) {
            const auto [result, error] = kelo::LocalRoutes::plan(mode, pair.from, pair.to, pair.city);
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << error;
            for (const kelo::RouteLine &line : result.routes) {
                out << line.distance << line.duration.days << line.duration.hours << line.duration.minutes
                    << line.duration.seconds;
                for (const kelo::RouteStep &step : line.steps) {
                    out << step.entrance.latitude() << step.entrance.longitude() << step.instruction
                        << step.entranceInstruction << step.direction << step.stepType << step.vehicleTitle;
                    for (const kelo::MapPoint &p : step.points)
                        out << p.x << p.y;
                }
            }
            digest.addData(bytes);
        }

    std::printf("%lld pairs (seed %u), planned in every mode and checked in %.1f s\n", qint64(pairs.size()),
                seed, seconds);
    for (const QString &row : figureTable(figures))
        std::printf("%s\n", qPrintable(row));
    std::printf("walking and transit digest %s\n", digest.result().toHex().constData());
    std::printf("%lld faults\n", qint64(faults.size()));
    for (const QString &fault : faults.mid(0, shown))
        std::printf("  %s\n", qPrintable(fault));
    return 0;
}
