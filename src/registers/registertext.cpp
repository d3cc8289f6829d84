#include "registers/registertext.h"

#include "platform/numbers.h"
#include "print/textreport.h"

namespace bahi {

QString moneyText(Money amount) { return groupedNumber(fromMoney(amount), 2); }

QString moneyField(Money amount, int width) { return moneyText(amount).rightJustified(width, u' ', false); }

QByteArray bookTextBytes(const BookText& text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.lines.size(); ++i) {
        bytes += toCp1252(text.lines.at(i));
        if (!text.endsOpen || i + 1 < text.lines.size()) bytes += "\r\n";
    }
    return bytes;
}

}  // namespace bahi
