#pragma once
// The withdrawal amount as the student types it: blanks around it dropped, then digits with an
// optional "." and one or two more digits, above 0. No sign, exponent, hex, "inf" or locale: the
// server receives plain decimal text.
#include <QString>
#include <optional>

namespace kelo::withdrawamount {

// The decimal text to send, or nothing when the text is no amount.
std::optional<QString> parse(const QString &typed);
// What the field lets through while typing: digits, one ".", at most two digits after it.
bool isAcceptableWhileTyping(const QString &text);

} // namespace kelo::withdrawamount
