#include "common/nocaseorder.h"

#include <algorithm>

namespace bahi {

int compareNoCase(const QByteArray& a, const QByteArray& b) {
    const auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (const int d = fold(a[i]) - fold(b[i])) return d;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool equalNoCase(QStringView a, QStringView b) {
    // Folding touches A to Z alone: two texts are equal so in UTF-16 exactly when they are in UTF-8.
    if (a.size() != b.size()) return false;
    const auto fold = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (fold(a[i].unicode()) != fold(b[i].unicode())) return false;
    return true;
}

}  // namespace bahi
