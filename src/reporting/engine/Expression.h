#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Expressions inside a report object's text: [Fatura."GenelToplam"], [Page#] / [TotalPages#],
// [SUM(FaturaDetay."Tutar")], [IIF(Fatura."Iskonto" > 0, 'İskontolu', '')], with + - * /,
// comparisons, and/or/not, 'text' literals and a few functions (FormatFloat, FormatDateTime,
// UpperCase, LowerCase, Trim, Copy, Length, Round, Words, Str, Money).
namespace Report {

class ExpressionContext
{
public:
    virtual ~ExpressionContext() = default;
    // The current row's value of a field; an invalid QVariant for an unknown set or field.
    virtual QVariant field(const QString &set, const QString &field) const = 0;
    // Page#, TotalPages#, Line#, Date, Time, Now; unknown names give an invalid QVariant.
    virtual QVariant variable(const QString &name) const = 0;
    // SUM/COUNT/AVG/MIN/MAX over the rows in scope of the band being printed: the context moves
    // over the rows of `set` (empty: the band's own rows) and calls eachRow for every one.
    virtual void forEachRow(const QString &set, const std::function<void()> &eachRow) const = 0;
};

class Expression
{
public:
    Expression();
    explicit Expression(const QString &text);
    ~Expression();
    Expression(const Expression &) = delete;
    Expression &operator=(const Expression &) = delete;
    Expression(Expression &&) noexcept;
    Expression &operator=(Expression &&) noexcept;

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QVariant evaluate(const ExpressionContext &context) const;
    // The data set names the expression reads fields of, in order of first use.
    QStringList dataSets() const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
    QString m_error;
};

// A value as a report prints it under a format:
//   ""                  dates dd.MM.yyyy (the zero date empty), numbers without trailing zeros
//   "money"             the settings' money format (1.234,56)
//   "number:<pattern>"  a money-style pattern such as "#,##0.00##"
//   "integer"           rounded, with thousands separators
//   "date", "date:<Qt date format>", "datetime", "time"
QString formatValue(const QVariant &value, const QString &format);

// A text with expressions in brackets: each [..] is evaluated and formatted; a bracket that does
// not parse stays as written. "[[" prints a bracket.
QString expandText(const QString &text, const QString &format, const ExpressionContext &context);

// True when the text holds an expression in brackets.
bool hasExpressions(const QString &text);

} // namespace Report
