#include "WithdrawAmount.h"

#include <QRegularExpression>

namespace kelo::withdrawamount {

std::optional<QString> parse(const QString &typed)
{
    static const QRegularExpression amount(QStringLiteral("^[0-9]+(\\.[0-9]{1,2})?$"));
    const QString text = typed.trimmed();
    if (!amount.match(text).hasMatch())
        return std::nullopt;
    // Above 0: some digit other than 0 (no floating-point reading needed).
    for (const QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return text;
    return std::nullopt;
}

bool isAcceptableWhileTyping(const QString &text)
{
    static const QRegularExpression partial(QStringLiteral("^[0-9]*(\\.[0-9]{0,2})?$"));
    return partial.match(text).hasMatch();
}

} // namespace kelo::withdrawamount
