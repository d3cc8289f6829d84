#pragma once
// The pages a print hands to its file when it is written through a page sink.

#include "print/pagedtext.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace bahi::test {

inline QList<QByteArray> streamedPages(const std::function<void(PagedText&)>& write) {
    QList<QByteArray> pages;
    PagedText out;
    out.setPageSink([&](const QByteArray& page) { pages.append(page); });
    write(out);
    out.flush();
    return pages;
}

}  // namespace bahi::test
