// main() of a folder's test executable: `tests_<folder> <tst_Name> [QtTest options]` runs that test.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kelo::test {
using TestRunner = int (*)(int argc, char **argv);

namespace {
std::map<std::string, TestRunner> &testCases()
{
    static std::map<std::string, TestRunner> cases;
    return cases;
}
} // namespace

bool registerTestCase(const char *file, TestRunner run)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    testCases()[name] = run;
    return true;
}
} // namespace kelo::test

int main(int argc, char **argv)
{
    const auto &cases = kelo::test::testCases();
    const auto found = argc > 1 ? cases.find(argv[1]) : cases.end();
    if (found == cases.end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:\n", argv[0]);
        for (const auto &entry : cases)
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The test sees the program name and its own options, as if it were the whole executable.
    std::vector<char *> args{argv[0]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return found->second(int(args.size()) - 1, args.data());
}
