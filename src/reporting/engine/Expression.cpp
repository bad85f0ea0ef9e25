/*
 * Turns report text with bracketed expressions such as "Toplam: [SUM(D.Tutar)]" into printable
 * text. expandText cuts out the bracketed parts and builds an Expression for each; Parser reads
 * the source by recursive descent into a tree of Nodes, and the evaluate functions walk that tree
 * against an ExpressionContext, which supplies fields, variables and rows. formatValue then turns
 * the result into text, by a format string or else by the value's type. A tree does not change
 * after parsing, so one Expression can be evaluated again for each row. Parsed expressions are
 * shared through a cache that each thread has for itself.
 */
#include "reporting/engine/Expression.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

#include "frame/Money.h"
#include "frame/TextHelpers.h"

namespace Report {

// One node of the parsed tree. Unary has one argument, Binary two, Call none or more. The parser
// stores one spelling per operator ("<>" for "!=", "=" for "==", "or" for "||"), and evaluation
// compares against those spellings alone.
struct Expression::Node
{
    // The default, a Literal with an invalid value, is also what the parser hands back after an
    // error, so children are never null pointers.
    enum Kind { Literal, Field, Variable, Unary, Binary, Call } kind = Literal;
    QVariant value;           // literal
    QString set, name;        // field: set + name; variable: name; unary/binary: operator; call: function
    std::vector<std::unique_ptr<Node>> args;
};

namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;

// Bool counts as a number, so a comparison can be used in arithmetic: (5 > 3) * 10 gives 10.
bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool: case QMetaType::Short:
    case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Reads text with a decimal point first and falls back to Turkish notation: "12.50" gives 12.5,
// "1.234,50" fails the first attempt and gives 1234.5. Text that is no number in either form
// counts as 0, so arithmetic does not stop on it.
double toNumber(const QVariant &v)
{
    if (isNumeric(v))
        return v.toDouble();
    QString s = v.toString().trimmed();
    bool ok = false;
    double d = s.toDouble(&ok);
    if (!ok) {
        d = QLocale(QLocale::Turkish).toDouble(s, &ok);
        if (!ok)
            d = 0;
    }
    return d;
}

// Text is true unless it is empty, "0" or "false" in whatever case; the text "0.0" is therefore
// true, while the number 0.0 is false.
bool toBool(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return false;
    if (isNumeric(v))
        return v.toDouble() != 0;
    const QString s = v.toString();
    return !s.isEmpty() && s != QLatin1String("0") && s.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// One method per precedence level, loosest first: or, and, not, comparison, + and -, * and /,
// unary minus, primary. Each level calls the next tighter one for its operands, so a new operator
// belongs in the method of its level.
class Parser
{
public:
    explicit Parser(const QString &text) : m_s(text) {}

    NodePtr parse(QString *error)
    {
        NodePtr n = parseOr();
        skipSpace();
        // The whole text must be used up. In "a b" the tree for a is complete, but the leftover b
        // makes the expression invalid.
        if (m_error.isEmpty() && m_pos < m_s.size())
            fail(QStringLiteral("beklenmeyen '%1'").arg(m_s.mid(m_pos, 10)));
        *error = m_error;
        return m_error.isEmpty() ? std::move(n) : nullptr;
    }

private:
    const QString m_s;
    int m_pos = 0;
    QString m_error;

    // Keeps the first error, since later ones tend to follow from it, and jumps to the end of the
    // text so that the parsing loops find nothing more to read and the recursion unwinds.
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
        m_pos = int(m_s.size());
    }
    void skipSpace()
    {
        while (m_pos < m_s.size() && m_s.at(m_pos).isSpace())
            ++m_pos;
    }
    bool peekWord(const char *word)
    {
        skipSpace();
        const QString w = QLatin1String(word);
        if (m_s.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const int end = m_pos + int(w.size());
        // The word must end here, otherwise a name such as "order" would be read as the operator
        // "or" followed by "der".
        return end >= m_s.size() || !(m_s.at(end).isLetterOrNumber() || m_s.at(end) == u'_');
    }
    bool eatWord(const char *word)
    {
        if (!peekWord(word))
            return false;
        m_pos += int(qstrlen(word));
        return true;
    }
    // Matches a plain prefix with no check of what follows, so a caller that knows both "<" and
    // "<=" has to try the longer one first.
    bool eat(const char *op)
    {
        skipSpace();
        const QString o = QLatin1String(op);
        if (m_s.mid(m_pos, o.size()) != o)
            return false;
        m_pos += int(o.size());
        return true;
    }
    static NodePtr binary(const QString &op, NodePtr a, NodePtr b)
    {
        auto n = std::make_unique<Node>();
        n->kind = Node::Binary;
        n->name = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    // The loop makes the operator left-associative. "and" binds tighter because it is parsed one
    // level down: a or b and c is a or (b and c).
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (eatWord("or") || eat("||"))
            left = binary(QStringLiteral("or"), std::move(left), parseAnd());
        return left;
    }
    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (eatWord("and") || eat("&&"))
            left = binary(QStringLiteral("and"), std::move(left), parseNot());
        return left;
    }
    NodePtr parseNot()
    {
        // A "!" that begins "!=" is left alone here. Since "not" sits above comparison, not a = b
        // means not (a = b), and a negated operand on the right of a comparison needs parentheses.
        if (eatWord("not") || (peekChar(u'!') && !peekText("!=") && eat("!"))) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("not");
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }
    bool peekChar(QChar c)
    {
        skipSpace();
        return m_pos < m_s.size() && m_s.at(m_pos) == c;
    }
    bool peekText(const char *t)
    {
        skipSpace();
        return m_s.mid(m_pos, int(qstrlen(t))) == QLatin1String(t);
    }
    // Takes at most one comparison. In a < b < c the second "<" stays unread and ends as a parse
    // error, unless parentheses group the first pair.
    NodePtr parseCompare()
    {
        NodePtr left = parseAdd();
        // Two-character operators come before their one-character prefixes; with "<" first, "a <=
        // b" would stop at the "=" when reading the right operand.
        static const char *ops[] = {"<>", "!=", "<=", ">=", "==", "=", "<", ">"};
        for (const char *op : ops) {
            if (eat(op)) {
                QString o = QLatin1String(op);
                if (o == QLatin1String("!=")) o = QStringLiteral("<>");
                if (o == QLatin1String("==")) o = QStringLiteral("=");
                return binary(o, std::move(left), parseAdd());
            }
        }
        return left;
    }
    // Builds to the left, so 10 - 3 - 2 is (10 - 3) - 2 = 5 and not 9.
    NodePtr parseAdd()
    {
        NodePtr left = parseMul();
        for (;;) {
            if (eat("+"))
                left = binary(QStringLiteral("+"), std::move(left), parseMul());
            else if (eat("-"))
                left = binary(QStringLiteral("-"), std::move(left), parseMul());
            else
                return left;
        }
    }
    // Operands come from parseUnary, which is what allows 2 * -3. Equal precedence runs from the
    // left: 12 / 2 * 3 is 18.
    NodePtr parseMul()
    {
        NodePtr left = parseUnary();
        for (;;) {
            if (eat("*"))
                left = binary(QStringLiteral("*"), std::move(left), parseUnary());
            else if (eat("/"))
                left = binary(QStringLiteral("/"), std::move(left), parseUnary());
            else
                return left;
        }
    }
    NodePtr parseUnary()
    {
        if (eat("-")) {
            auto n = std::make_unique<Node>();
            n->kind = Node::Unary;
            n->name = QStringLiteral("-");
            // Recursion accepts repeated signs, so --5 is 5.
            n->args.push_back(parseUnary());
            return n;
        }
        return parsePrimary();
    }
    QString quoted(QChar q)
    {
        // m_pos stands on the opening quote; a doubled quote inside stands for one.
        QString out;
        ++m_pos;
        while (m_pos < m_s.size()) {
            const QChar c = m_s.at(m_pos++);
            if (c == q) {
                // 'a''b' yields a'b: the second quote of the pair is consumed here and reading
                // goes on instead of returning.
                if (m_pos < m_s.size() && m_s.at(m_pos) == q) {
                    out += q;
                    ++m_pos;
                    continue;
                }
                return out;
            }
            out += c;
        }
        fail(QStringLiteral("kapanmayan tırnak"));
        return out;
    }
    QString identifier()
    {
        const int start = m_pos;
        while (m_pos < m_s.size() && (m_s.at(m_pos).isLetterOrNumber() || m_s.at(m_pos) == u'_' || m_s.at(m_pos) == u'#'))
            ++m_pos;
        return m_s.mid(start, m_pos - start);
    }
    // Reads a parenthesised expression, a quoted text, a number, a field, a call, TRUE or FALSE,
    // or a variable. On failure it still returns a node, so callers can use the result unchecked;
    // parse discards the tree once an error is set.
    NodePtr parsePrimary()
    {
        skipSpace();
        if (m_pos >= m_s.size()) {
            fail(QStringLiteral("ifade eksik"));
            return std::make_unique<Node>();
        }
        const QChar c = m_s.at(m_pos);
        auto n = std::make_unique<Node>();
        if (c == u'(') {
            ++m_pos;
            // Starting again at the loosest level lets parentheses hold a full expression.
            NodePtr inner = parseOr();
            if (!eat(")"))
                fail(QStringLiteral("')' eksik"));
            return inner;
        }
        if (c == u'\'' || c == u'"') {
            n->value = quoted(c);
            return n;
        }
        if (c.isDigit()) {
            const int start = m_pos;
            while (m_pos < m_s.size() && (m_s.at(m_pos).isDigit() || m_s.at(m_pos) == u'.'))
                ++m_pos;
            bool ok = false;
            const QString t = m_s.mid(start, m_pos - start);
            // Whole numbers stay integers and those with a point become doubles. "1.2.3", or an
            // integer beyond 64 bits, fails the conversion and makes the expression invalid. A
            // minus sign is not part of the number; parseUnary handles it.
            n->value = t.contains(u'.') ? QVariant(t.toDouble(&ok)) : QVariant(t.toLongLong(&ok));
            if (!ok)
                fail(QStringLiteral("sayı okunamadı: %1").arg(t));
            return n;
        }
        if (c.isLetter() || c == u'_') {
            const QString id = identifier();
            skipSpace();
            if (m_pos < m_s.size() && m_s.at(m_pos) == u'.') {
                ++m_pos;
                n->kind = Node::Field;
                n->set = id;
                // Quotes allow field names that identifier() could not read, such as Set."Alan
                // Adi" with its space.
                if (m_pos < m_s.size() && m_s.at(m_pos) == u'"')
                    n->name = quoted(u'"');
                else
                    n->name = identifier();
                if (n->name.isEmpty())
                    fail(QStringLiteral("alan adı eksik"));
                return n;
            }
            if (m_pos < m_s.size() && m_s.at(m_pos) == u'(') {
                ++m_pos;
                n->kind = Node::Call;
                // Upper-cased once here, so function names are case-insensitive and call() can
                // compare with capitals. QString::toUpper ignores the system locale, so "iif"
                // becomes "IIF" on a Turkish system too.
                n->name = id.toUpper();
                // An empty argument list is accepted, which is what COUNT() needs.
                if (!eat(")")) {
                    do {
                        n->args.push_back(parseOr());
                    } while (eat(","));
                    if (!eat(")"))
                        fail(QStringLiteral("')' eksik"));
                }
                return n;
            }
            // Tested only after "." and "(" have been ruled out, so a data set named True can
            // still be addressed as True.Alan.
            const QString upper = id.toUpper();
            if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
                n->value = upper == QLatin1String("TRUE");
                return n;
            }
            n->kind = Node::Variable;
            n->name = id;
            return n;
        }
        fail(QStringLiteral("beklenmeyen '%1'").arg(c));
        return n;
    }
};

// Returns negative, zero or positive. One number is enough to make the comparison numeric, so "10"
// > 9 holds. Two texts compare by character and case, which puts "9" after "10".
int compareValues(const QVariant &a, const QVariant &b)
{
    if ((isNumeric(a) || isNumeric(b)) && !(a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime
        || b.typeId() == QMetaType::QDateTime) {
        // A text beside a date is converted to a date as well, and a plain date counts as its
        // midnight.
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

QVariant evaluate(const Node &n, const ExpressionContext &ctx);

// Gathers data set names in order of first appearance, ignoring case for duplicates and keeping
// the first spelling.
void collectSets(const Node &n, QStringList *sets)
{
    if (n.kind == Node::Field && !sets->contains(n.set, Qt::CaseInsensitive))
        sets->append(n.set);
    for (const auto &a : n.args)
        collectSets(*a, sets);
}

// Folds the first argument over the rows the context supplies. The rows are those of the first
// data set named in the argument; with no field in it the set name is empty and the choice of rows
// is left to the context.
QVariant aggregate(const Node &n, const ExpressionContext &ctx)
{
    const QString &fn = n.name;
    QString set;
    if (!n.args.empty()) {
        QStringList sets;
        collectSets(*n.args.front(), &sets);
        set = sets.value(0);
        // COUNT(Bant) names a band, not a value: count the band's rows.
        if (fn == QLatin1String("COUNT") && n.args.front()->kind == Node::Variable)
            set.clear();
    }
    double sum = 0;
    int count = 0;
    QVariant best;
    // The callback gets no row, so evaluating the argument relies on forEachRow moving the row
    // that ctx.field reads.
    ctx.forEachRow(set, [&] {
        if (fn == QLatin1String("COUNT") && (n.args.empty() || n.args.front()->kind == Node::Variable)) {
            ++count;
            return;
        }
        const QVariant v = evaluate(*n.args.front(), ctx);
        // Missing values are left out of the count as well as the sum: AVG over 10, nothing, 20 is
        // 30 / 2 = 15.
        if (!v.isValid() || v.isNull())
            return;
        ++count;
        sum += toNumber(v);
        // The value itself is kept, not its number, so MIN and MAX also work on dates and texts.
        // On a tie the earlier row stays.
        if (!best.isValid() || (fn == QLatin1String("MIN") ? compareValues(v, best) < 0 : compareValues(v, best) > 0))
            best = v;
    });
    if (fn == QLatin1String("COUNT"))
        return count;
    if (fn == QLatin1String("AVG"))
        return count ? sum / count : 0.0;
    // Without any value this is an invalid variant, which prints as nothing, whereas SUM and AVG
    // give 0.
    if (fn == QLatin1String("MIN") || fn == QLatin1String("MAX"))
        return best;
    return sum;
}

QString delphiToQtDate(QString f)
{
    // Templates may carry the familiar dd.mm.yyyy hh:nn form: months are "mm" there.
    if (f.contains(QLatin1String("nn")) || (f.contains(QLatin1String("mm")) && !f.contains(QLatin1String("MM")) && !f.contains(u':'))) {
        // Months must be replaced before minutes: "dd.mm.yyyy hh:nn" becomes "dd.MM.yyyy hh:mm".
        // In the other order the new minutes would turn into months too. A pattern like "hh:mm"
        // has a colon and no "nn", so its "mm" stays minutes.
        f.replace(QLatin1String("mm"), QLatin1String("MM"));
        f.replace(QLatin1String("nn"), QLatin1String("mm"));
    }
    return f;
}

QVariant call(const Node &n, const ExpressionContext &ctx)
{
    const QString &fn = n.name;
    if (fn == QLatin1String("SUM") || fn == QLatin1String("COUNT") || fn == QLatin1String("AVG")
        || fn == QLatin1String("MIN") || fn == QLatin1String("MAX"))
        return aggregate(n, ctx);
    // Arguments are evaluated on request, so IIF computes only the branch it returns. A missing
    // argument reads as an invalid value: IIF(x, 1) is empty when x is false.
    auto arg = [&](size_t i) { return i < n.args.size() ? evaluate(*n.args[i], ctx) : QVariant(); };
    if (fn == QLatin1String("IIF") || fn == QLatin1String("IF"))
        return toBool(arg(0)) ? arg(1) : arg(2);
    if (fn == QLatin1String("FORMATFLOAT"))
        return formatValue(toNumber(arg(1)), QStringLiteral("number:") + arg(0).toString());
    if (fn == QLatin1String("FORMATDATETIME"))
        return formatValue(arg(1), QStringLiteral("date:") + delphiToQtDate(arg(0).toString()));
    if (fn == QLatin1String("MONEY"))
        return formatValue(arg(0), QStringLiteral("money"));
    if (fn == QLatin1String("UPPERCASE"))
        return QLocale(QLocale::Turkish).toUpper(arg(0).toString());
    if (fn == QLatin1String("LOWERCASE"))
        return QLocale(QLocale::Turkish).toLower(arg(0).toString());
    if (fn == QLatin1String("TRIM"))
        return arg(0).toString().trimmed();
    if (fn == QLatin1String("LENGTH"))
        return int(arg(0).toString().size());
    // Positions count from 1: COPY('ABCDEF', 2, 3) is mid(1, 3), "BCD". A start below 1 is taken
    // as 1, and without a length the rest of the text is returned.
    if (fn == QLatin1String("COPY"))
        return arg(0).toString().mid(qMax(0, arg(1).toInt() - 1), n.args.size() > 2 ? arg(2).toInt() : -1);
    if (fn == QLatin1String("ROUND")) {
        // ROUND(2.718, 2) scales to 271.8, rounds to 272 and gives 2.72. Without a second argument
        // the power is 0 and the result is whole; halves round away from zero.
        const double p = std::pow(10.0, arg(1).toInt());
        return std::round(toNumber(arg(0)) * p) / p;
    }
    if (fn == QLatin1String("STR"))
        return formatValue(arg(0), QString());
    if (fn == QLatin1String("WORDS")) {
        const QString main = n.args.size() > 1 ? arg(1).toString() : QStringLiteral("TL ");
        const QString sub = n.args.size() > 2 ? arg(2).toString() : QStringLiteral("KR");
        return TextHelpers::amountInWords(toNumber(arg(0)), main, sub);
    }
    // An unknown function name is no parse error; it evaluates to an invalid value and prints as
    // nothing.
    return {};
}

QVariant evaluate(const Node &n, const ExpressionContext &ctx)
{
    switch (n.kind) {
    case Node::Literal:
        return n.value;
    case Node::Field:
        return ctx.field(n.set, n.name);
    case Node::Variable:
        return ctx.variable(n.name);
    case Node::Call:
        return call(n, ctx);
    case Node::Unary: {
        const QVariant v = evaluate(*n.args.front(), ctx);
        if (n.name == QLatin1String("not"))
            return !toBool(v);
        return -toNumber(v);
    }
    case Node::Binary: {
        const QString &op = n.name;
        // C++ short-circuiting carries over: the right side is not evaluated when the left already
        // decides, here and for "or".
        if (op == QLatin1String("and"))
            return toBool(evaluate(*n.args[0], ctx)) && toBool(evaluate(*n.args[1], ctx));
        if (op == QLatin1String("or"))
            return toBool(evaluate(*n.args[0], ctx)) || toBool(evaluate(*n.args[1], ctx));
        const QVariant a = evaluate(*n.args[0], ctx), b = evaluate(*n.args[1], ctx);
        if (op == QLatin1String("+")) {
            if (isNumeric(a) && isNumeric(b))
                return a.toDouble() + b.toDouble();
            if (isNumeric(a) || isNumeric(b)) {
                // A number and a text that reads as a number add up; otherwise they join as text.
                bool ok = false;
                (isNumeric(a) ? b : a).toString().toDouble(&ok);
                // 5 + '3' is 8, while 5 + ' kg' is "5 kg". An empty value beside a number does not
                // count as 0 here; it joins as empty text. Two texts always join, so '1' + '2' is
                // "12".
                if (ok)
                    return toNumber(a) + toNumber(b);
            }
            // Joining goes through formatValue, so numbers and dates look as they would when
            // printed alone: 2.5 + ' m' gives "2,5 m".
            return formatValue(a, QString()) + formatValue(b, QString());
        }
        if (op == QLatin1String("-"))
            return toNumber(a) - toNumber(b);
        if (op == QLatin1String("*"))
            return toNumber(a) * toNumber(b);
        if (op == QLatin1String("/")) {
            const double d = toNumber(b);
            // Division by zero yields 0, so a report prints 0 instead of an infinity.
            return d == 0 ? QVariant(0.0) : QVariant(toNumber(a) / d);
        }
        const int c = compareValues(a, b);
        if (op == QLatin1String("=")) return c == 0;
        if (op == QLatin1String("<>")) return c != 0;
        if (op == QLatin1String("<")) return c < 0;
        if (op == QLatin1String(">")) return c > 0;
        if (op == QLatin1String("<=")) return c <= 0;
        if (op == QLatin1String(">=")) return c >= 0;
        return {};
    }
    }
    return {};
}

bool isZeroDateText(const QString &s)
{
    return s.startsWith(QLatin1String("0000-00-00"));
}

// Prints up to six decimals without trailing zeros and with a decimal comma: 1200.5 becomes
// "1200.500000", then "1200,5". The test for a point stops the loop from eating the zeros of 1200.
QString plainNumber(double d)
{
    QString s = QString::number(d, 'f', 6);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    // Negative zero, or a tiny negative rounded away, would otherwise print with a minus sign.
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s.replace(u'.', u',');
}

} // namespace

Expression::Expression() = default;
// Destruction and moves are defined here, below the full Node; where Node is only declared, a
// unique_ptr to it could not be destroyed.
Expression::~Expression() = default;
Expression::Expression(Expression &&) noexcept = default;
Expression &Expression::operator=(Expression &&) noexcept = default;

// Bad text does not throw: the root stays null, m_error holds the first message, and evaluate
// returns an invalid value.
Expression::Expression(const QString &text)
{
    Parser p(text);
    m_root = p.parse(&m_error);
}

QVariant Expression::evaluate(const ExpressionContext &context) const
{
    // The qualified name is needed because inside this method a plain evaluate would find the
    // member and not the function that walks the tree.
    return m_root ? Report::evaluate(*m_root, context) : QVariant();
}

QStringList Expression::dataSets() const
{
    QStringList sets;
    if (m_root)
        collectSets(*m_root, &sets);
    return sets;
}

// A format is a kind with an optional pattern after a colon, such as "number:#,##0.00". An empty
// or unknown kind falls through to the default for the value's type. Missing values give an empty
// text in each kind, not a zero.
QString formatValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString kind = format.section(u':', 0, 0).trimmed().toLower();
    // Takes all that follows the first colon, so the colon in "date:dd.MM.yyyy HH:mm" survives.
    const QString pattern = format.section(u':', 1);
    const int type = value.typeId();
    if (kind == QLatin1String("money"))
        return Money::format(toNumber(value));
    if (kind == QLatin1String("number"))
        return Money::format(toNumber(value), pattern.isEmpty() ? QStringLiteral("#,##0.00") : pattern);
    if (kind == QLatin1String("integer"))
        return Money::format(std::round(toNumber(value)), QStringLiteral("#,##0"));
    if (kind == QLatin1String("date") || kind == QLatin1String("datetime") || kind == QLatin1String("time")) {
        if (type == QMetaType::QString && isZeroDateText(value.toString()))
            return {};
        QDateTime dt = value.toDateTime();
        if (!dt.isValid()) {
            const QDate d = value.toDate();
            // Text that is no date is printed unchanged, while other types that cannot be read as
            // one print nothing.
            if (!d.isValid())
                return type == QMetaType::QString ? value.toString() : QString();
            dt = QDateTime(d, QTime(0, 0));
        }
        // Year 1 and earlier stand for "no date" and print as nothing, as zero-date texts do.
        if (dt.date().year() <= 1)
            return {};
        QString f = pattern;
        if (f.isEmpty())
            f = kind == QLatin1String("date") ? QStringLiteral("dd.MM.yyyy")
              : kind == QLatin1String("time") ? QStringLiteral("HH:mm")
                                              : QStringLiteral("dd.MM.yyyy HH:mm");
        return QLocale(QLocale::Turkish).toString(dt, f);
    }
    switch (type) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d.isValid() && d.year() > 1 ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid() || dt.date().year() <= 1)
            return {};
        // A time of exactly midnight is taken as a date without a time, and only the date is
        // shown.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy")) : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::Double:
    case QMetaType::Float:
        return plainNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QString:
        return isZeroDateText(value.toString()) ? QString() : value.toString();
    default:
        return value.toString();
    }
}

// A quick test for an opening bracket with a closing one after it, without parsing. It can say yes
// to text that holds no expression: "[[x]" passes, yet expandText prints it as "[x]".
bool hasExpressions(const QString &text)
{
    const int open = int(text.indexOf(u'['));
    return open >= 0 && text.indexOf(u']', open) > open;
}

// Copies plain text through and replaces each [expression] by its formatted value, using the same
// format for all of them. Inserted values are not scanned again, so a bracket inside data is
// printed as it is.
QString expandText(const QString &text, const QString &format, const ExpressionContext &context)
{
    if (!text.contains(u'['))
        return text;
    // Parsed expressions are kept: the same object prints once per row.
    static thread_local QHash<QString, std::shared_ptr<Expression>> cache;
    QString out;
    out.reserve(text.size());
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        // A doubled opening bracket prints one literal "[" and starts no expression.
        if (c == u'[' && i + 1 < n && text.at(i + 1) == u'[') {
            out += u'[';
            i += 2;
            continue;
        }
        if (c != u'[') {
            out += c;
            ++i;
            continue;
        }
        // Find the closing bracket outside quotes.
        int j = i + 1;
        // A null quote means the scan is outside a string. A doubled quote closes and reopens it
        // at once, so "]" inside 'it''s ]' still does not end the expression.
        QChar quote;
        for (; j < n; ++j) {
            const QChar d = text.at(j);
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
            } else if (d == u'\'' || d == u'"') {
                quote = d;
            } else if (d == u']') {
                break;
            }
        }
        if (j >= n) {
            // Without a closing bracket the rest of the text is printed literally.
            out += text.mid(i);
            break;
        }
        const QString source = text.mid(i + 1, j - i - 1);
        // The source text alone is the key, since parsing depends on neither the format nor the
        // context. Failed parses are cached too, so a bad expression is not parsed again for each
        // row.
        std::shared_ptr<Expression> e = cache.value(source);
        if (!e) {
            // Bounds the memory by dropping the whole cache at once; dropped expressions are
            // simply parsed again when next met.
            if (cache.size() > 5000)
                cache.clear();
            e = std::make_shared<Expression>(source);
            cache.insert(source, e);
        }
        // An invalid expression is printed with its brackets, which leaves the mistake visible in
        // the report.
        if (e->isValid())
            out += formatValue(e->evaluate(context), format);
        else
            out += text.mid(i, j - i + 1);
        i = j + 1;
    }
    return out;
}

} // namespace Report
