// Linked with every object of the logic library and Qt Core alone (see CMakeLists.txt): that
// it links at all is the first check. Running it is the second: a Gui, Widgets or
// PrintSupport library loaded into it can only have come through the logic library's own
// link interface.

#include <QFile>

#include <cstdio>

int main() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return 0;  // nothing to look at on this system
    const QByteArray loaded = maps.readAll();
    int found = 0;
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport"}) {
        if (loaded.contains(library)) {
            std::fprintf(stderr, "the logic library brings in %s: keep screens in bahi_ui\n", library);
            ++found;
        }
    }
    return found == 0 ? 0 : 1;
}
