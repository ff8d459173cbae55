// Every text the app shows from a reply, a dictionary, a setting or the keyboard is plain text: a
// Text or Label left at Qt's default (AutoText) renders markup, and an <img src=http://…> in a job
// name or an employer's introduction makes the app fetch that address. This reads every .qml file
// under src/ with a small QML parser and asks each Text and Label whose `text` is anything but a
// string literal to state its `textFormat`; a format other than plain text carries a comment that
// says why. Controls that draw their `text` with an auto-format label of their own (buttons,
// delegates, tool tips) may show only literals unless they bring their own contentItem.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

namespace {

// One lexical unit. String holds a whole quoted or template literal with its quotes, and Regex a
// whole regular expression with its flags.
struct Token {
    enum Kind { Identifier, String, Number, Punct, Regex };
    Kind kind;
    QString text;
    // Line where the token starts, counted from 1; error messages and the rich-text comment rule
    // use it.
    int line;
    // True when a line break came between this token and the previous one. Skipping imports and
    // finding where a binding ends both depend on it.
    bool newlineBefore;
};

struct Source {
    QString path;
    std::vector<Token> tokens;
    QSet<int> commentLines; // lines on which a comment stands (all lines of a block comment)
};

struct ParseError {
    QString message;
    // Line of the first problem only; tokenize and Parser both stop at the first one they meet.
    int line;
};

// Identifiers accept any Unicode letter, so names in any script tokenize as identifiers.
bool isIdentStart(QChar c) { return c.isLetter() || c == u'_' || c == u'$'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Splits QML (and the JavaScript inside it) into tokens; strings, template literals and regular
// expressions are one token each, comments are dropped but their lines remembered.
std::optional<ParseError> tokenize(const QString &text, Source &out)
{
    int line = 1;
    // True at the start of the text, so the first token counts as starting a line.
    bool newline = true;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Each pushed token takes the current newline flag and clears it, so only the first token
    // after a break carries it.
    auto push = [&](Token::Kind kind, QString t, int startLine) {
        out.tokens.push_back({kind, std::move(t), startLine, newline});
        newline = false;
    };
    // A slash starts a regex only where a value can begin: at the start, after punctuation other
    // than ) ] }, or after return, typeof, case, in or of. For example, in a / b it is division,
    // and in (/x/) it starts a regex.
    auto regexAllowed = [&]() {
        if (out.tokens.empty())
            return true;
        const Token &prev = out.tokens.back();
        if (prev.kind == Token::Punct)
            return prev.text != u")" && prev.text != u"]" && prev.text != u"}";
        if (prev.kind == Token::Identifier)
            return prev.text == u"return" || prev.text == u"typeof" || prev.text == u"case" || prev.text == u"in"
                || prev.text == u"of";
        return false;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\n') {
            ++line;
            newline = true;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'/') {
            // Only the line where // begins is marked. The line break is left for the main loop to
            // count.
            out.commentLines.insert(line);
            while (i < n && text.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const int start = line;
            const qsizetype end = text.indexOf(u"*/", i + 2);
            if (end < 0)
                return ParseError{QStringLiteral("unterminated comment"), start};
            // Counts the line breaks inside the block so line stays right, then marks every line
            // from start to end.
            line += int(text.mid(i, end - i).count(u'\n'));
            for (int l = start; l <= line; ++l)
                out.commentLines.insert(l);
            i = end + 2;
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            const int start = line;
            qsizetype j = i + 1;
            // Counts open ${ inside a template literal, so a backquote or } within an
            // interpolation does not end the literal.
            int templateDepth = 0; // inside ${…} of a template literal
            for (; j < n; ++j) {
                const QChar d = text.at(j);
                // A backslash skips the next character, so an escaped quote does not end the
                // string.
                if (d == u'\\') {
                    ++j;
                    continue;
                }
                // Plain quotes may not span lines. A template literal may, and its line breaks are
                // counted.
                if (d == u'\n') {
                    if (c != u'`')
                        return ParseError{QStringLiteral("unterminated string"), start};
                    ++line;
                }
                if (c == u'`' && d == u'$' && j + 1 < n && text.at(j + 1) == u'{') {
                    ++templateDepth;
                    ++j;
                } else if (c == u'`' && templateDepth > 0 && d == u'}') {
                    --templateDepth;
                } else if (d == c && templateDepth == 0) {
                    break;
                }
            }
            // Running out of text before the closing quote is an error, reported at the string's
            // first line.
            if (j >= n)
                return ParseError{QStringLiteral("unterminated string"), start};
            // The token keeps its quotes, which lets isLiteral tell a template literal from a
            // plain string by its first character.
            push(Token::String, text.mid(i, j + 1 - i), start);
            i = j + 1;
        } else if (c == u'/' && regexAllowed()) {
            qsizetype j = i + 1;
            // Inside a [...] class a slash does not end the expression, e.g. /[/]/.
            bool inClass = false;
            for (; j < n; ++j) {
                const QChar d = text.at(j);
                if (d == u'\n')
                    return ParseError{QStringLiteral("unterminated regular expression"), line};
                if (d == u'\\') {
                    ++j;
                } else if (d == u'[') {
                    inClass = true;
                } else if (d == u']') {
                    inClass = false;
                } else if (d == u'/' && !inClass) {
                    break;
                }
            }
            // Steps past the closing slash, then takes any flags such as g or i.
            ++j;
            while (j < n && isIdentPart(text.at(j)))
                ++j;
            push(Token::Regex, text.mid(i, j - i), line);
            i = j;
        } else if (isIdentStart(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentPart(text.at(j)))
                ++j;
            push(Token::Identifier, text.mid(i, j - i), line);
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            // Letters and dots are read too, so 0x1F, 1e3 and 1.5 each come out as one token.
            qsizetype j = i + 1;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == u'.'))
                ++j;
            push(Token::Number, text.mid(i, j - i), line);
            i = j;
        } else {
            // Every other character becomes a one-character punctuation token. So == comes out as
            // two tokens, and the parser only ever compares single characters.
            push(Token::Punct, QString(c), line);
            ++i;
        }
    }
    return std::nullopt;
}

struct Binding {
    int firstToken = 0; // the value's tokens [firstToken, lastToken)
    int lastToken = 0;
    // Line of the value's first token; the comment rule looks at this line and the one above it.
    int line = 0;
};

struct Object {
    QString type;
    int line = 0;
    QHash<QString, Binding> bindings; // property name (dotted for groups) → value
    QSet<QString> objectBindings;     // properties given an object, e.g. contentItem: Text { … }
    // Nested objects, object values of properties and inline components, in source order; visit
    // walks them all.
    std::vector<std::unique_ptr<Object>> children;
};

// A recursive-descent reader of QML structure only. It records each object's type, its bindings as
// token ranges and its children, and skips functions, signals, enums and JavaScript bodies without
// interpreting them.
class Parser {
public:
    explicit Parser(const Source &source) : m_src(source), m_tokens(source.tokens) {}

    std::unique_ptr<Object> parseFile()
    {
        while (m_pos < count() && (isIdent(u"import") || isIdent(u"pragma"))) {
            ++m_pos;
            while (m_pos < count() && !m_tokens[m_pos].newlineBefore)
                ++m_pos;
        }
        if (!startsObject())
            fail(QStringLiteral("expected the root object"));
        auto root = parseObject();
        if (m_pos != count())
            fail(QStringLiteral("text after the root object"));
        return root;
    }

    // The first failure. Once it is set, parsing winds down, because fail moves the position to
    // the end.
    std::optional<ParseError> error;

private:
    const Source &m_src;
    const std::vector<Token> &m_tokens;
    int m_pos = 0;

    int count() const { return int(m_tokens.size()); }
    // Returns null past the last token, so lookahead beyond the end reads as no match.
    const Token *at(int i) const { return i < count() ? &m_tokens[i] : nullptr; }
    bool isPunct(QStringView p, int offset = 0) const
    {
        const Token *t = at(m_pos + offset);
        return t && t->kind == Token::Punct && t->text == p;
    }
    bool isIdent(QStringView p, int offset = 0) const
    {
        const Token *t = at(m_pos + offset);
        return t && t->kind == Token::Identifier && t->text == p;
    }
    bool isIdentAt(int offset) const
    {
        const Token *t = at(m_pos + offset);
        return t && t->kind == Token::Identifier;
    }
    // Keeps only the first message. Its line is the current token's, or the last token's at the
    // end, or 0 when there are no tokens.
    void fail(const QString &message)
    {
        if (!error)
            error = ParseError{message, at(m_pos) ? at(m_pos)->line : (count() ? m_tokens.back().line : 0)};
        m_pos = count();
    }

    // Number of tokens a dotted name at the current position takes (a, a.b, a.b.c), 0 if none.
    int dottedLength(int offset = 0) const
    {
        if (!isIdentAt(offset))
            return 0;
        int len = 1;
        while (isPunct(u".", offset + len) && isIdentAt(offset + len + 1))
            len += 2;
        return len;
    }
    // Joins the tokens without spaces, so the tokens anchors . left give "anchors.left".
    QString dottedName(int len) const
    {
        QString name;
        for (int i = 0; i < len; ++i)
            name += m_tokens[m_pos + i].text;
        return name;
    }
    // A name counts as a type when its last part starts with an upper-case letter, e.g. Text or
    // QtQuick.Text, but not anchors or model.name.
    static bool isTypeName(const QString &dotted)
    {
        const QString last = dotted.section(u'.', -1);
        return !last.isEmpty() && last.at(0).isUpper();
    }
    // `Type {` or `Type on property {`
    bool startsObject() const
    {
        const int len = dottedLength();
        if (len == 0 || !isTypeName(dottedName(len)))
            return false;
        if (isPunct(u"{", len))
            return true;
        return isIdent(u"on", len) && isIdentAt(len + 1) && isPunct(u"{", len + 2);
    }

    // Expects startsObject() to hold. It skips the on-property part of a value source and reads
    // the body up to the closing brace.
    std::unique_ptr<Object> parseObject()
    {
        auto obj = std::make_unique<Object>();
        const int len = dottedLength();
        obj->type = dottedName(len);
        obj->line = m_tokens[m_pos].line;
        m_pos += len;
        if (isIdent(u"on"))
            m_pos += 2;
        ++m_pos; // {
        parseBody(*obj, QString());
        return obj;
    }

    // Members up to and including the closing brace; a group (font { … }) adds its members as
    // prefix.name to the same object.
    void parseBody(Object &obj, const QString &prefix)
    {
        // Also stops on an error, since fail leaves the position at the end.
        while (!error) {
            if (m_pos >= count())
                return fail(QStringLiteral("missing }"));
            if (isPunct(u"}")) {
                ++m_pos;
                return;
            }
            if (isPunct(u";")) {
                ++m_pos;
                continue;
            }
            parseMember(obj, prefix);
        }
    }

    void parseMember(Object &obj, const QString &prefix)
    {
        // Counts leading modifiers, so readonly, required or default followed by property is read
        // as a declaration.
        int mods = 0;
        while (isIdent(u"readonly", mods) || isIdent(u"required", mods) || isIdent(u"default", mods))
            ++mods;
        // A declaration's type is skipped, including list<Type>. Only a declaration with a value
        // after a colon yields a binding or a child.
        if (isIdent(u"property", mods) && isIdentAt(mods + 1)) {
            m_pos += mods + 1;
            // the type: name, dotted name or list<Type>
            m_pos += dottedLength();
            if (isPunct(u"<")) {
                while (m_pos < count() && !isPunct(u">"))
                    ++m_pos;
                ++m_pos;
            }
            if (!isIdentAt(0))
                return fail(QStringLiteral("expected a property name"));
            const QString name = m_tokens[m_pos].text;
            ++m_pos;
            if (isPunct(u":")) {
                ++m_pos;
                parseValue(obj, prefix + name);
            }
            return;
        }
        if (mods > 0 && isIdentAt(0)) // required name (a required existing property)
            return void(m_pos += 1);
        // Signals hold no bindings, so their parameter list is skipped.
        if (isIdent(u"signal") && isIdentAt(1)) {
            m_pos += 2;
            if (isPunct(u"("))
                skipBalanced();
            return;
        }
        // Functions are skipped whole: parameters, optional return type and body. Their JavaScript
        // never becomes a binding.
        if (isIdent(u"function") && isIdentAt(1)) {
            m_pos += 2;
            skipBalanced(); // parameters
            if (isPunct(u":")) { // return type annotation
                ++m_pos;
                m_pos += dottedLength();
            }
            if (!isPunct(u"{"))
                return fail(QStringLiteral("expected a function body"));
            skipBalanced();
            return;
        }
        if (isIdent(u"enum") && isIdentAt(1) && isPunct(u"{", 2)) {
            m_pos += 2;
            skipBalanced();
            return;
        }
        // An inline component's object is kept as a child, so Text items inside it are checked
        // too.
        if (isIdent(u"component") && isIdentAt(1) && isPunct(u":", 2)) {
            m_pos += 3;
            if (!startsObject())
                return fail(QStringLiteral("expected an inline component's object"));
            obj.children.push_back(parseObject());
            return;
        }
        // A plain child object such as Text { … }.
        if (startsObject()) {
            obj.children.push_back(parseObject());
            return;
        }
        const int len = dottedLength();
        if (len == 0)
            return fail(QStringLiteral("expected a member, found \"%1\"").arg(at(m_pos)->text));
        // The prefix makes group members dotted, e.g. font { pixelSize: 3 } binds font.pixelSize.
        // Attached properties like ToolTip.text arrive already dotted.
        const QString name = prefix + dottedName(len);
        m_pos += len;
        if (isPunct(u"{")) { // group: anchors { … }
            ++m_pos;
            parseBody(obj, name + u'.');
            return;
        }
        if (!isPunct(u":"))
            return fail(QStringLiteral("expected : after %1").arg(name));
        ++m_pos;
        parseValue(obj, name);
    }

    // A value is an object, a list of objects (recorded as an object binding, with each object
    // kept as a child), or an expression kept as a token range.
    void parseValue(Object &obj, const QString &name)
    {
        if (startsObject()) {
            obj.objectBindings.insert(name);
            obj.children.push_back(parseObject());
            return;
        }
        // Peeks one token past [ to tell a list of objects from an array expression such as [1,
        // 2].
        if (isPunct(u"[") && [&] {
                ++m_pos;
                const bool objects = startsObject();
                --m_pos;
                return objects;
            }()) {
            ++m_pos;
            obj.objectBindings.insert(name);
            while (!error) {
                if (!startsObject())
                    return fail(QStringLiteral("expected an object in the list"));
                obj.children.push_back(parseObject());
                if (isPunct(u",")) {
                    ++m_pos;
                    continue;
                }
                if (!isPunct(u"]"))
                    return fail(QStringLiteral("expected ] after a list of objects"));
                ++m_pos;
                return;
            }
            return;
        }
        Binding binding;
        binding.firstToken = m_pos;
        binding.line = at(m_pos) ? at(m_pos)->line : 0;
        skipExpression();
        binding.lastToken = m_pos;
        // A colon followed by nothing is an error rather than an empty binding.
        if (binding.lastToken == binding.firstToken)
            return fail(QStringLiteral("empty value of %1").arg(name));
        obj.bindings.insert(name, binding);
        if (isPunct(u";"))
            ++m_pos;
    }

    // Skips a bracketed run starting at the current (, [ or {.
    void skipBalanced()
    {
        int depth = 0;
        do {
            if (m_pos >= count())
                return fail(QStringLiteral("unbalanced brackets"));
            const Token &t = m_tokens[m_pos];
            if (t.kind == Token::Punct) {
                if (t.text == u"(" || t.text == u"[" || t.text == u"{")
                    ++depth;
                else if (t.text == u")" || t.text == u"]" || t.text == u"}")
                    --depth;
            }
            ++m_pos;
        } while (depth > 0);
    }

    // Tokens after which an expression cannot end, so a line break after them continues it, e.g. a
    // ? at the end of a line.
    static bool continuesAfter(const Token &t)
    {
        static const QSet<QString> ops{u"+"_qs, u"-"_qs, u"*"_qs, u"/"_qs, u"%"_qs, u"="_qs, u"<"_qs,
                                       u">"_qs, u"!"_qs, u"&"_qs, u"|"_qs, u"?"_qs, u":"_qs, u","_qs,
                                       u"."_qs, u"~"_qs, u"^"_qs};
        static const QSet<QString> words{u"new"_qs, u"typeof"_qs, u"in"_qs, u"instanceof"_qs,
                                         u"else"_qs, u"return"_qs, u"void"_qs, u"delete"_qs};
        if (t.kind == Token::Punct)
            return ops.contains(t.text);
        return t.kind == Token::Identifier && words.contains(t.text);
    }
    // Tokens that cannot start a new statement, so a line beginning with one continues the
    // previous line, e.g. : c or .foo().
    static bool continuesBefore(const Token &t)
    {
        static const QSet<QString> ops{u"+"_qs, u"-"_qs, u"*"_qs, u"/"_qs, u"%"_qs, u"="_qs, u"<"_qs,
                                       u">"_qs, u"&"_qs, u"|"_qs, u"?"_qs, u":"_qs, u","_qs,
                                       u"."_qs, u"^"_qs, u")"_qs, u"]"_qs};
        if (t.kind == Token::Punct)
            return ops.contains(t.text);
        return t.kind == Token::Identifier && (t.text == u"else" || t.text == u"instanceof");
    }

    // A binding's value: a block, or an expression or statement that ends at a line break where it
    // is complete, at a ;, or at the object's closing brace.
    void skipExpression()
    {
        // Returns with m_pos at the first token that is not part of the value.
        const int start = m_pos;
        // The body after if (…) may start on the next line, as in onFoo: if (x) followed by y() on
        // the next line, so that break does not end the value.
        bool afterControlHead = false; // just past if (…) / for (…) / while (…)
        while (m_pos < count() && !error) {
            const Token &t = m_tokens[m_pos];
            // A line break ends the value only when neither the token before it nor the token
            // after it continues the expression.
            if (m_pos > start && t.newlineBefore && !afterControlHead && !continuesAfter(m_tokens[m_pos - 1])
                && !continuesBefore(t))
                return;
            // A } or ; at this depth ends the value and is left for the caller: } closes the
            // object, and parseValue consumes the ;.
            if (t.kind == Token::Punct && (t.text == u"}" || t.text == u";"))
                return;
            afterControlHead = false;
            if (t.kind == Token::Identifier && (t.text == u"if" || t.text == u"for" || t.text == u"while")
                && isPunct(u"(", 1)) {
                ++m_pos;
                skipBalanced();
                afterControlHead = true;
                continue;
            }
            if (t.kind == Token::Punct && (t.text == u"(" || t.text == u"[" || t.text == u"{")) {
                const bool block = t.text == u"{";
                skipBalanced();
                // a statement block ends the value unless else or an operator follows
                if (block && m_pos - 1 >= start && at(m_pos) && at(m_pos)->newlineBefore
                    && !(at(m_pos)->kind == Token::Identifier && at(m_pos)->text == u"else")
                    && !continuesBefore(*at(m_pos)))
                    return;
                continue;
            }
            ++m_pos;
        }
    }
};

struct Violation {
    // Of the form path:line (type), naming the object where the rule failed.
    QString where;
    QString what;
};

// One parsed file. Its Source is kept because bindings refer to its tokens by index.
struct Component {
    QString path;
    std::unique_ptr<Object> root;
    Source source;
};

// Qt Quick Controls whose `text` (or `title`) is drawn by a label that auto-detects markup.
const QSet<QString> &autoFormatControls()
{
    static const QSet<QString> set{u"Button"_qs, u"ToolButton"_qs, u"RoundButton"_qs, u"DelayButton"_qs,
                                   u"TabButton"_qs, u"CheckBox"_qs, u"RadioButton"_qs, u"Switch"_qs,
                                   u"ItemDelegate"_qs, u"SwipeDelegate"_qs, u"CheckDelegate"_qs,
                                   u"RadioDelegate"_qs, u"SwitchDelegate"_qs, u"MenuItem"_qs,
                                   u"MenuBarItem"_qs, u"ToolTip"_qs, u"Dialog"_qs, u"GroupBox"_qs,
                                   u"Page"_qs};
    return set;
}

// Collects every parsed file first and checks afterwards, so a Text-based component defined in one
// file is known when another file uses it.
class Linter {
public:
    QList<ParseError> parseErrors;
    // Runs parallel to parseErrors: entry i names the file of parseErrors[i].
    QStringList parseErrorFiles;
    QList<Violation> violations;
    // Counts the Text and Label items seen, so the source-tree test can tell that the walk reached
    // them.
    int textItems = 0;

    // A file that fails to tokenize or parse is recorded and left out of the checks. Otherwise it
    // is registered under its base name, e.g. ui/JobCard.qml as JobCard; a later file with the
    // same base name replaces the index.
    void addFile(const QString &path, const QString &text)
    {
        auto c = std::make_unique<Component>();
        c->path = path;
        if (auto err = tokenize(text, c->source)) {
            parseErrors << *err;
            parseErrorFiles << path;
            return;
        }
        Parser parser(c->source);
        c->root = parser.parseFile();
        if (parser.error) {
            parseErrors << *parser.error;
            parseErrorFiles << path;
            return;
        }
        const QString name = path.section(u'/', -1).section(u'.', 0, 0);
        m_components.insert(name, m_list.size());
        m_list.push_back(std::move(c));
    }

    void run()
    {
        for (const auto &c : m_list)
            visit(*c, *c->root);
    }

private:
    std::vector<std::unique_ptr<Component>> m_list;
    QHash<QString, qsizetype> m_components; // file base name → m_list index

    // Drops any module qualifier, e.g. Controls.Label becomes Label.
    static QString baseType(const QString &type) { return type.section(u'.', -1); }

    // The component a type names, if it is one of ours.
    const Component *component(const QString &type) const
    {
        const auto it = m_components.constFind(baseType(type));
        return it == m_components.cend() ? nullptr : m_list[*it].get();
    }

    // Whether objects of this type are Text items, and whether the type itself states a format.
    void textKind(const QString &type, bool &isText, bool &formatStated, int depth = 0) const
    {
        const QString base = baseType(type);
        if (base == u"Text" || base == u"Label") {
            isText = true;
            return;
        }
        const Component *c = component(type);
        if (!c || depth > 20)
            return;
        if (c->root->bindings.contains(u"textFormat"_qs))
            formatStated = true;
        textKind(c->root->type, isText, formatStated, depth + 1);
    }

    // A literal is a single number or non-template string, or qsTr with one such string, which is
    // exactly four tokens: qsTr ( "…" ). qsTr("a", ctx) is six tokens and does not count.
    static bool isLiteral(const Source &src, const Binding &b)
    {
        const auto &t = src.tokens;
        const int n = b.lastToken - b.firstToken;
        if (n == 1)
            return (t[b.firstToken].kind == Token::String && !t[b.firstToken].text.startsWith(u'`'))
                || t[b.firstToken].kind == Token::Number;
        // qsTr("…")
        return n == 4 && t[b.firstToken].kind == Token::Identifier && t[b.firstToken].text == u"qsTr"
            && t[b.firstToken + 2].kind == Token::String && !t[b.firstToken + 2].text.startsWith(u'`');
    }

    // Shows at most 16 tokens, with a space only between two non-punctuation tokens. For example,
    // Text . PlainText gives "Text.PlainText", the form the plain check compares against.
    static QString valueText(const Source &src, const Binding &b)
    {
        QString out;
        for (int i = b.firstToken; i < b.lastToken && i < b.firstToken + 16; ++i) {
            const Token &t = src.tokens[i];
            if (i > b.firstToken && t.kind != Token::Punct && src.tokens[i - 1].kind != Token::Punct)
                out += u' ';
            out += t.text;
        }
        return out;
    }

    void visit(const Component &c, const Object &obj)
    {
        // For example, "Probe.qml:4 (Text)".
        const QString where = QStringLiteral("%1:%2 (%3)").arg(c.path).arg(obj.line).arg(obj.type);
        bool isText = false;
        bool formatStated = false;
        textKind(obj.type, isText, formatStated);
        if (isText) {
            ++textItems;
            const auto text = obj.bindings.constFind(u"text"_qs);
            const auto format = obj.bindings.constFind(u"textFormat"_qs);
            // A stated format decides the case. Plain text passes; any other value, including an
            // expression choosing a format, needs a comment on its line or the line above.
            if (format != obj.bindings.cend()) {
                const QString value = valueText(c.source, *format);
                const bool plain = value == u"Text.PlainText" || value == u"Label.PlainText";
                // An app-authored rich text says why it is one, on its line or the lines just above.
                if (!plain && !c.source.commentLines.contains(format->line)
                    && !c.source.commentLines.contains(format->line - 1))
                    violations << Violation{where, QStringLiteral("textFormat: %1 without a comment saying why").arg(value)};
            } else if (!formatStated && (text == obj.bindings.cend() || !isLiteral(c.source, *text))) {
                violations << Violation{where, text == obj.bindings.cend()
                                                   ? QStringLiteral("text set from elsewhere, no textFormat")
                                                   : QStringLiteral("text: %1, no textFormat").arg(valueText(c.source, *text))};
            }
        }
        // These controls draw their text themselves, so a non-literal text or title is flagged
        // unless a contentItem object replaces the label.
        if (autoFormatControls().contains(baseType(obj.type)) && !obj.objectBindings.contains(u"contentItem"_qs)) {
            for (const QString &prop : {u"text"_qs, u"title"_qs}) {
                const auto it = obj.bindings.constFind(prop);
                if (it != obj.bindings.cend() && !isLiteral(c.source, *it))
                    violations << Violation{where, QStringLiteral("%1: %2 is drawn as auto-detected rich text; give the control a plain-text contentItem")
                                                       .arg(prop, valueText(c.source, *it))};
            }
        }
        // ToolTip.text on any item
        const auto tip = obj.bindings.constFind(u"ToolTip.text"_qs);
        if (tip != obj.bindings.cend() && !isLiteral(c.source, *tip))
            violations << Violation{where, QStringLiteral("ToolTip.text: %1 is drawn as auto-detected rich text").arg(valueText(c.source, *tip))};
        // Recurses into every child, including delegates and contentItems, so each nested Text is
        // checked.
        for (const auto &child : obj.children)
            visit(c, *child);
    }
};

} // namespace

class tst_QmlTextFormat : public QObject {
    Q_OBJECT
private slots:
    void linterFindsUnstatedFormats_data();
    void linterFindsUnstatedFormats();
    void everyDataTextStatesItsFormat();
};

// Each row is a small file and the number of violations it must yield. Several rows also exercise
// corners of the tokenizer and parser.
void tst_QmlTextFormat::linterFindsUnstatedFormats_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<int>("violations");
    const QString head = QStringLiteral("import QtQuick\nimport QtQuick.Controls\nItem {\n");
    QTest::newRow("literal") << head + "Text { text: \"好\" }\nText { text: qsTr(\"a\") }\n}\n" << 0;
    QTest::newRow("bound, no format") << head + "Text { text: model.name }\n}\n" << 1;
    QTest::newRow("bound over lines") << head + "Text {\n  text: a ?\n    b : c\n  color: \"red\"\n}\n}\n" << 1;
    QTest::newRow("bound, plain") << head + "Text {\n  text: model.name\n  textFormat: Text.PlainText\n}\n}\n" << 0;
    // Even with literal branches, a ternary is an expression, not a literal, so it needs a format.
    QTest::newRow("literal ternary still states") << head + "Text { text: x ? \"a\" : \"b\" }\n}\n" << 1;
    // The Text has only an id, so with no text binding it counts as set from elsewhere.
    QTest::newRow("no text (set through an alias)") << head + "property alias t: l.text\nText { id: l }\n}\n" << 1;
    // The group binding font.pixelSize must not be taken for a child object; only the nested Label
    // is flagged.
    QTest::newRow("Label, group and nested") << head + "Column {\n  font { pixelSize: 3 }\n  Label { text: a.b }\n}\n}\n" << 1;
    QTest::newRow("delegate object") << head + "ListView { delegate: Text { text: modelData } }\n}\n" << 1;
    // The comment on the line above textFormat satisfies the rule.
    QTest::newRow("rich with a reason") << head + "Text {\n  // built with escaped values\n  textFormat: Text.RichText\n  text: row.rich\n}\n}\n" << 0;
    QTest::newRow("rich without a reason") << head + "Text {\n  textFormat: Text.RichText\n  text: row.rich\n}\n}\n" << 1;
    QTest::newRow("chosen format without a reason") << head + "Text {\n  textFormat: rich ? Text.RichText : Text.PlainText\n  text: row.rich\n}\n}\n" << 1;
    // Even a literal text needs a reason here, since any stated format other than plain text needs
    // a comment.
    QTest::newRow("styled without a reason") << head + "Text { text: \"<b>a</b>\"; textFormat: Text.StyledText }\n}\n" << 1;
    // Only the first button, bound to data, is flagged.
    QTest::newRow("button with data") << head + "Button { text: job.name }\nButton { text: \"好\" }\n}\n" << 1;
    QTest::newRow("button with own label") << head + "Button {\n  text: job.name\n  contentItem: Text { text: parent.text; textFormat: Text.PlainText }\n}\n}\n" << 0;
    QTest::newRow("tooltip") << head + "Item { ToolTip.text: job.name }\n}\n" << 1;
    // The regex holds } and a quote, the template holds ${…}, and the handler's if and else span
    // lines; misreading any of them breaks the parse or changes the count. The one expected
    // violation is the Text bound to f(1) + "/".
    QTest::newRow("functions, handlers, regex, template") << head
        + "function f(a) { if (a) { return `x${a}` } else return /}\"/.test(a) }\n"
          "onFoo: if (x)\n  y()\nelse\n  z()\n"
          "Text { text: f(1) + \"/\" }\n}\n"
        << 1;
}

void tst_QmlTextFormat::linterFindsUnstatedFormats()
{
    QFETCH(QString, qml);
    QFETCH(int, violations);
    Linter lint;
    lint.addFile(QStringLiteral("Probe.qml"), qml);
    // A parse error fails the row and reports the first error's line and message.
    QVERIFY2(lint.parseErrors.isEmpty(),
             qPrintable(lint.parseErrors.isEmpty() ? QString() : QStringLiteral("line %1: %2").arg(lint.parseErrors[0].line).arg(lint.parseErrors[0].message)));
    lint.run();
    QStringList found;
    for (const Violation &v : lint.violations)
        found << v.where + QStringLiteral(": ") + v.what;
    QVERIFY2(lint.violations.size() == violations, qPrintable(found.join(u'\n')));
}

void tst_QmlTextFormat::everyDataTextStatesItsFormat()
{
    // KELO_SOURCE_DIR must be a string literal so it can be pasted in front of "/src".
    const QString root = QStringLiteral(KELO_SOURCE_DIR "/src");
    Linter lint;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        lint.addFile(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
        ++files;
    }
    // These lower bounds keep a wrong root or a broken walk from passing with nothing checked.
    QVERIFY(files > 50);
    QStringList errors;
    for (qsizetype i = 0; i < lint.parseErrors.size(); ++i)
        errors << QStringLiteral("%1:%2: %3").arg(lint.parseErrorFiles[i]).arg(lint.parseErrors[i].line).arg(lint.parseErrors[i].message);
    QVERIFY2(errors.isEmpty(), qPrintable(u"the lint cannot read:\n"_qs + errors.join(u'\n')));
    lint.run();
    QVERIFY(lint.textItems > 100);
    // Every violation is printed before the single failing check, so one run lists them all.
    for (const Violation &v : lint.violations)
        qWarning().noquote() << v.where + QStringLiteral(": ") + v.what;
    QVERIFY2(lint.violations.isEmpty(),
             qPrintable(QStringLiteral("%1 texts without a stated format (listed above)").arg(lint.violations.size())));
}

// GUILESS, because the test reads only files and strings.
QTEST_GUILESS_MAIN(tst_QmlTextFormat)
#include "tst_QmlTextFormat.moc"
