// Static QML plugins must be referenced from the final binary or the linker drops them.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kelo_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_DataPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_ResourcesPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_FramePlugin)
Q_IMPORT_QML_PLUGIN(Kelo_DiscoveryPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_AccountPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_SignupsPlugin)
Q_IMPORT_QML_PLUGIN(Kelo_TasksPlugin)
