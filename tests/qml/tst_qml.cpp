#include <QtQuickTest>

QUICK_TEST_MAIN(kelo_qml)
