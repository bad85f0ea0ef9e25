/*
 * Lays a template's bands out over the data and returns the finished pages. One Layout object
 * serves one render: it groups the bands into sections, walks each section's rows, and for each
 * band builds the items, measures them, breaks the page if they do not fit and commits them to the
 * last page. The same object answers the expressions inside the texts, so the current rows, the
 * line number and the scope have to be set before a band is built. The total page count is filled
 * in after the last page footer is placed.
 */
#include "reporting/engine/Renderer.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>

#include "reporting/engine/Expression.h"

namespace Report {

namespace {

// Page count is known only at the end: texts carry this marker until then.
const QString TotalPagesMarker = QStringLiteral("\x01TP\x01");

// A master band with the bands that repeat around it, held as indexes into the template's band
// list. The headers and footers run in opposite directions, so with two groups footer 0 closes
// header 1.
struct Section
{
    int master = -1;
    QList<int> groupHeaders;   // outer first
    QList<int> groupFooters;   // inner first
    QList<int> details;
};

// Layout engine and expression context in one: building a band evaluates its texts against
// m_current, m_line and m_scope as they stand at that moment.
class Layout : public ExpressionContext
{
public:
    // The template and the data are kept by reference and must outlive this object.
    Layout(const ReportTemplate &t, const DataSets &data) : m_t(t), m_data(data)
    {
        m_doc.title = t.name;
        m_doc.page = t.page;
        m_pageSize = t.page.sizeMm();
        buildSections();
        const Band *footer = band(BandType::PageFooter);
        // The footer's height is reserved up front. On a 297 mm page with a 10 mm bottom margin
        // and an 8 mm footer, data may run down to 279 mm.
        m_bottom = m_pageSize.height() - t.page.margins.bottom() - (footer ? footer->height : 0);
        // Until a band runs over a set, its fields read the row the window stood on.
        for (const DataSet &set : data.all())
            m_current.insert(set.name().toLower(), set.currentRow());
    }

    // Drives the whole layout and can run once, because it moves the document out at the end. The
    // first page must exist before any band prints, since items go to the last page in the list.
    RenderedDocument run()
    {
        newPage();
        for (const Section &s : m_sections)
            runSection(s);
        if (const Band *summary = band(BandType::Summary)) {
            // Summary aggregates cover the rows of the first section's master set; without a
            // section the scope is empty.
            Scope all = scopeAllOf(m_sections.isEmpty() ? -1 : m_sections.first().master);
            printBand(*summary, all);
        }
        finishPage();
        // The count is final here, after the last page is finished, so the markers left by
        // variable() can now become the number.
        const QString total = QString::number(m_doc.pages.size());
        for (RenderedPage &p : m_doc.pages)
            for (RenderedItem &i : p.items)
                if (i.text.contains(TotalPagesMarker))
                    i.text.replace(TotalPagesMarker, total);
        return std::move(m_doc);
    }

    // --- expression context -------------------------------------------------------------------
    QVariant field(const QString &set, const QString &name) const override
    {
        const DataSet *ds = m_data.find(set);
        if (!ds)
            return {};
        // A set with no recorded position reads row 0. A row outside the set gives an invalid
        // value, as DataSet::value() checks the range.
        return ds->value(m_current.value(set.toLower(), 0), name);
    }

    QVariant variable(const QString &name) const override
    {
        const QString n = name.toLower();
        // The page being filled is the last one in the list, so the list's size is its number.
        if (n == QLatin1String("page#") || n == QLatin1String("page"))
            return m_doc.pages.size();
        // This gives the marker text rather than a number, since later pages do not exist yet;
        // run() replaces it.
        if (n == QLatin1String("totalpages#") || n == QLatin1String("totalpages"))
            return TotalPagesMarker;
        if (n == QLatin1String("line#") || n == QLatin1String("line"))
            return m_line;
        if (n == QLatin1String("date"))
            return QDate::currentDate();
        if (n == QLatin1String("time"))
            return QTime::currentTime().toString(QStringLiteral("HH:mm"));
        if (n == QLatin1String("now"))
            return QDateTime::currentDateTime();
        return {};
    }

    // Chooses the rows by how the wanted set relates to the scope: the scope's own rows, the
    // details of those rows, or the whole set when the two are not linked. An unknown set calls
    // nothing, so an aggregate over it sees no rows.
    void forEachRow(const QString &set, const std::function<void()> &eachRow) const override
    {
        // The interface is const, but field() reads m_current, so the rows have to be moved for
        // each call. The saved positions are put back at the end and the band goes on with the row
        // it had.
        auto *self = const_cast<Layout *>(this);
        const QHash<QString, int> saved = m_current;
        const DataSet *scopeSet = m_scope.set;
        const DataSet *target = set.isEmpty() ? scopeSet : m_data.find(set);
        if (!target) {
            return;
        } else if (target == scopeSet) {
            for (int r : m_scope.rows) {
                self->m_current[scopeSet->name().toLower()] = r;
                eachRow();
            }
        } else if (scopeSet && target->masterSet().compare(scopeSet->name(), Qt::CaseInsensitive) == 0) {
            // The set is a detail of the scope. With master rows 0 and 1 in scope holding 2 and 3
            // detail rows, eachRow runs five times, and the master's fields follow along.
            for (int r : m_scope.rows) {
                self->m_current[scopeSet->name().toLower()] = r;
                for (int d : target->rowsFor(scopeSet->value(r, target->masterKey()))) {
                    self->m_current[target->name().toLower()] = d;
                    eachRow();
                }
            }
        } else {
            // No link to the scope: the whole set is walked, whichever row or group is being
            // printed.
            for (int r = 0; r < target->rowCount(); ++r) {
                self->m_current[target->name().toLower()] = r;
                eachRow();
            }
        }
        self->m_current = saved;
    }

private:
    // The rows an aggregate may see while a band prints. A null set means the band has no data,
    // and an aggregate that names no set then runs over nothing.
    struct Scope
    {
        const DataSet *set = nullptr;
        QVector<int> rows;
    };

    const ReportTemplate &m_t;
    const DataSets &m_data;
    RenderedDocument m_doc;
    QSizeF m_pageSize;
    double m_bottom = 0;       // where the page footer starts
    // The next free vertical position on the current page, in mm from the top edge.
    double m_y = 0;
    double m_dataTop = 0;      // where data starts on the current page (under the headers)
    QList<Section> m_sections;
    QHash<QString, int> m_current;  // current row per data set (lower-case name)
    // Rows printed since the last group header; a detail band counts its own rows and then gives
    // the master's count back.
    int m_line = 0;
    Scope m_scope;             // the rows that aggregates run over
    Scope m_pageRows;          // master rows printed on the current page
    bool m_inPageBands = false;

    // The first band of the type in template order, or null. Further bands of the same type are
    // passed over, so the page bands and the summary take a single band each.
    const Band *band(BandType type) const
    {
        for (const Band &b : m_t.bands)
            if (b.type == type)
                return &b;
        return nullptr;
    }

    // Relies on the order of the bands: group headers wait for the next master, while details and
    // group footers join the last one. Bands 0 header, 1 header, 2 master, 3 detail, 4 footer, 5
    // footer give one section with headers 0 and 1, detail 3, and footers 4 and 5. A detail or
    // footer ahead of the first master joins no section.
    void buildSections()
    {
        QList<int> pendingHeaders;
        for (int i = 0; i < m_t.bands.size(); ++i) {
            switch (m_t.bands.at(i).type) {
            case BandType::GroupHeader:
                pendingHeaders << i;
                break;
            case BandType::MasterData: {
                Section s;
                s.master = i;
                s.groupHeaders = pendingHeaders;
                pendingHeaders.clear();
                m_sections << s;
                break;
            }
            case BandType::DetailData:
                if (!m_sections.isEmpty())
                    m_sections.last().details << i;
                break;
            case BandType::GroupFooter:
                if (!m_sections.isEmpty())
                    m_sections.last().groupFooters << i;
                break;
            default:
                break;
            }
        }
    }

    // An index of -1 or a set that is not found gives a scope without rows.
    Scope scopeAllOf(int masterBand) const
    {
        Scope s;
        if (masterBand < 0)
            return s;
        s.set = m_data.find(m_t.bands.at(masterBand).dataSet);
        if (s.set)
            for (int r = 0; r < s.set->rowCount(); ++r)
                s.rows << r;
        return s;
    }

    // An expression that does not parse comes back as its own text. Used as a group expression
    // that is the same value on each row, so the whole set forms one group.
    QVariant evaluate(const QString &expression)
    {
        const Expression e(expression);
        return e.isValid() ? e.evaluate(*this) : QVariant(expression);
    }

    // For each row this closes the groups that ended, opens the new ones, prints the master band
    // and then its details. Footers of the old group must print before the headers of the next,
    // and the last groups are closed after the loop.
    void runSection(const Section &s)
    {
        const Band &master = m_t.bands.at(s.master);
        const DataSet *set = master.dataSet.isEmpty() ? nullptr : m_data.find(master.dataSet);
        if (!master.dataSet.isEmpty() && !set)
            return; // a data set the window did not hand over: nothing to print
        // A master band that names no data set prints once, like a form. A set without rows prints
        // nothing, not even group headers or footers.
        const int rows = set ? set->rowCount() : 1;
        const QString key = set ? set->name().toLower() : QString();
        const int groups = int(s.groupHeaders.size());
        QList<QVariant> groupValues;
        QList<QVector<int>> groupRows;
        for (int g = 0; g < groups; ++g) {
            groupValues << QVariant();
            groupRows << QVector<int>();
        }
        auto closeGroups = [&](int from) {
            // Footers of the groups from `from` inwards, innermost first.
            for (int g = groups - 1; g >= from; --g) {
                // Footers are stored inner first and groups outer first, so the index is mirrored:
                // with two groups, group 1 takes footer 0 and group 0 takes footer 1. If there are
                // fewer footers than groups, the outer groups close without one.
                const int footerIndex = groups - 1 - g;
                if (footerIndex < s.groupFooters.size()) {
                    Scope sc{set, groupRows[g]};
                    printBand(m_t.bands.at(s.groupFooters.at(footerIndex)), sc);
                }
                groupRows[g].clear();
            }
        };
        m_line = 0;
        for (int r = 0; r < rows; ++r) {
            if (set)
                m_current[key] = r;
            // Which group changes first?
            int changed = groups;
            // The search stops at the outermost group that changed, and every group inside it
            // restarts too. Grouped by city and then customer, a new city gives 0 and reopens
            // both, even when the customer's value is the same. The first row opens all groups.
            for (int g = 0; g < groups; ++g) {
                const QVariant v = evaluate(m_t.bands.at(s.groupHeaders.at(g)).groupExpression);
                if (r == 0 || v != groupValues[g]) {
                    changed = g;
                    break;
                }
            }
            if (changed < groups) {
                if (r > 0) {
                    closeGroups(changed);
                    m_current[key] = r;
                }
                for (int g = changed; g < groups; ++g) {
                    const Band &h = m_t.bands.at(s.groupHeaders.at(g));
                    // Has to be stored before the look-ahead below, which compares the following
                    // rows with the values of this group and of those outside it.
                    groupValues[g] = evaluate(h.groupExpression);
                    QVector<int> groupMembers;
                    // Header aggregates see the whole group: the following rows with the same values.
                    for (int k = r; k < rows; ++k) {
                        // evaluate() reads the current row, so the look-ahead moves it from row to
                        // row; it is set back to r before the header prints.
                        m_current[key] = k;
                        bool same = true;
                        for (int gg = 0; gg <= g && same; ++gg)
                            same = evaluate(m_t.bands.at(s.groupHeaders.at(gg)).groupExpression) == groupValues[gg];
                        if (!same)
                            break;
                        groupMembers << k;
                    }
                    m_current[key] = r;
                    // A page that holds no data yet is used as it is, otherwise the first group
                    // would leave an empty page before it.
                    if (h.startNewPage && hasDataOnPage())
                        breakPage();
                    printBand(h, Scope{set, groupMembers});
                    m_line = 0;
                }
            }
            // Added after the old groups were closed, so a footer's aggregates do not include the
            // first row of the next group.
            for (int g = 0; g < groups; ++g)
                groupRows[g] << r;
            ++m_line;
            // The first row stays on the page already open; later rows each start a new one.
            if (master.startNewPage && r > 0)
                breakPage();
            // The scope is this one row, so a sum over a linked detail set in the master band adds
            // up the details of this record.
            printBand(master, Scope{set, QVector<int>{r}});
            // Recorded after printing, because printBand() may break the page and newPage() clears
            // m_pageRows. Recorded earlier, the row would count in the footer of the page before.
            if (set)
                m_pageRows.rows << r;
            m_pageRows.set = set;
            for (int d : s.details)
                runDetail(m_t.bands.at(d), set, r);
        }
        if (rows > 0)
            closeGroups(0);
    }

    // Prints the detail rows of one master row. A set linked to this master gives the rows with
    // its key; any other set is printed in full under each master row.
    void runDetail(const Band &detail, const DataSet *master, int masterRow)
    {
        const DataSet *ds = m_data.find(detail.dataSet);
        if (!ds)
            return;
        QVector<int> rows;
        if (master && ds->masterSet().compare(master->name(), Qt::CaseInsensitive) == 0) {
            rows = ds->rowsFor(master->value(masterRow, ds->masterKey()));
        } else {
            for (int r = 0; r < ds->rowCount(); ++r)
                rows << r;
        }
        // Line# starts again at 1 for the details, and the master's numbering carries on
        // afterwards.
        const int savedLine = m_line;
        m_line = 0;
        for (int r : rows) {
            m_current[ds->name().toLower()] = r;
            ++m_line;
            printBand(detail, Scope{ds, QVector<int>{r}});
        }
        m_line = savedLine;
    }

    // The small tolerance keeps rounding in the added heights from passing for printed data.
    bool hasDataOnPage() const { return m_y > m_dataTop + 0.001; }

    // The page is added first because commit() writes to the last page and Page# is the list's
    // size. The headers' aggregates cover the first section's whole master set, not the rows of
    // this page.
    void newPage()
    {
        RenderedPage p;
        p.size = m_pageSize;
        m_doc.pages << p;
        m_y = m_t.page.margins.top();
        m_pageRows = Scope{};
        m_inPageBands = true;
        Scope all = scopeAllOf(m_sections.isEmpty() ? -1 : m_sections.first().master);
        if (m_doc.pages.size() == 1)
            if (const Band *title = band(BandType::ReportTitle))
                place(*title, all);
        if (const Band *header = band(BandType::PageHeader))
            place(*header, all);
        if (const Band *columns = band(BandType::ColumnHeader))
            place(*columns, all);
        m_inPageBands = false;
        // Taken after the headers are placed; hasDataOnPage() compares against it.
        m_dataTop = m_y;
    }

    // Places the footer at its reserved position, with the master rows printed on this page as its
    // scope, so a page total is possible. It may not grow, since just its designed height was kept
    // free.
    void finishPage()
    {
        if (const Band *footer = band(BandType::PageFooter)) {
            m_inPageBands = true;
            m_y = m_bottom;
            Scope page = m_pageRows;
            place(*footer, page, /*grow*/ false);
            m_inPageBands = false;
        }
    }

    // The footer comes first: newPage() clears the rows it sums and makes another page the last
    // one.
    void breakPage()
    {
        finishPage();
        newPage();
    }

    // Prints a data band, starting a new page first when it does not fit.
    void printBand(const Band &b, const Scope &scope)
    {
        const Scope saved = m_scope;
        m_scope = scope;
        QList<RenderedItem> items;
        // The height is known only once the texts are expanded and measured, so the band is built
        // before its place is decided.
        const double h = build(b, &items, true);
        // With data allowed down to 279, a 12 mm band at 270 would end at 282 and moves to a new
        // page. On a page without data the band prints even if it is too tall, as a fresh page
        // would offer no more room.
        if (m_y + h > m_bottom + 0.001 && hasDataOnPage()) {
            m_scope = saved;
            breakPage();
            m_scope = scope;
            // Page numbers inside the band changed with the page: build it again.
            items.clear();
            build(b, &items, true);
        }
        commit(items, h);
        m_scope = saved;
    }

    // Prints a page band at m_y without checking that it fits. newPage() depends on this: a page
    // break from here would start yet another page while the first is being set up.
    void place(const Band &b, const Scope &scope, bool grow = true)
    {
        const Scope saved = m_scope;
        m_scope = scope;
        QList<RenderedItem> items;
        const double h = build(b, &items, grow);
        commit(items, h);
        m_scope = saved;
    }

    // Moves the items from band to page coordinates and hands them over, so the caller's list must
    // not be read afterwards. The left margin was already added in build().
    void commit(QList<RenderedItem> &items, double height)
    {
        for (RenderedItem &i : items) {
            i.rect.translate(0, m_y);
            m_doc.pages.last().items.append(std::move(i));
        }
        m_y += height;
    }

    // Builds a band's items at y = 0 and returns the band's height.
    double build(const Band &b, QList<RenderedItem> *items, bool grow)
    {
        const double left = m_t.page.margins.left();
        double height = b.height;
        QList<int> stretch;   // objects reaching the band's bottom follow its growth
        for (const ReportObject &o : b.objects) {
            RenderedItem it = styledItem(o);
            it.bandName = b.name;
            it.bandType = b.type;
            it.rect = o.rect.translated(left, 0);
            switch (o.type) {
            case ObjectType::Text:
                it.text = expandText(o.text, o.format, *this);
                // Growth needs the caller, the band and the object to allow it, and it never makes
                // an object smaller than designed.
                if (grow && b.canGrow && o.canGrow) {
                    const double need = Renderer::textHeight(it.font, it.text, o.rect.width(), o.wordWrap);
                    if (need > it.rect.height())
                        it.rect.setHeight(need);
                }
                break;
            case ObjectType::Picture:
                it.image = o.picture;
                // A picture stored in the template wins. Otherwise the text is a file path or one
                // bracketed expression.
                if (it.image.isNull() && !o.text.trimmed().isEmpty()) {
                    const QString source = o.text.trimmed();
                    const bool expression = source.startsWith(u'[') && source.endsWith(u']');
                    // Evaluated directly rather than through expandText(), which returns text and
                    // would lose the bytes of a picture field.
                    const QVariant v = expression ? evaluate(source.mid(1, source.size() - 2)) : QVariant(source);
                    if (v.typeId() == QMetaType::QByteArray)
                        it.image = QImage::fromData(v.toByteArray());
                    else if (!v.toString().isEmpty() && QFile::exists(v.toString()))
                        it.image = QImage(v.toString());
                }
                break;
            case ObjectType::Barcode:
                it.text = expandText(o.text, QString(), *this);
                it.barcode = Codes::barcode(o.barcodeKind, it.text);
                break;
            case ObjectType::QrCode:
                it.text = expandText(o.text, QString(), *this);
                it.qr = Codes::qrCode(it.text);
                break;
            case ObjectType::Line:
            case ObjectType::Rectangle:
                break;
            }
            // Remembers the objects that touch the band's bottom, so that frames and backgrounds
            // can follow its growth. Lines keep their own size.
            if (o.rect.bottom() >= b.height - 0.01 && o.type != ObjectType::Line)
                stretch << int(items->size());
            // Keeps the designed gap under the object. In a 10 mm band, an object at 2 with height
            // 5 has a gap of 3; if its text needs 9, the band becomes 2 + 9 + 3 = 14.
            height = qMax(height, o.rect.y() + it.rect.height() + qMax(0.0, b.height - o.rect.bottom()));
            items->append(it);
        }
        if (!grow || !b.canGrow)
            height = b.height;
        for (int i : stretch) {
            RenderedItem &it = (*items)[i];
            // The larger value is kept, so an object that already reaches below the band is not
            // cut back.
            it.rect.setBottom(qMax(it.rect.bottom(), height));
        }
        return height;
    }
};

} // namespace

// The link between a template object and what gets painted: a new look property has to be copied
// here to reach the pages.
RenderedItem styledItem(const ReportObject &o)
{
    RenderedItem it;
    it.type = o.type;
    it.objectName = o.name;
    it.rect = QRectF(0, 0, o.rect.width(), o.rect.height());
    it.font = o.font();
    it.color = o.color;
    it.background = o.background;
    it.alignment = o.alignment;
    it.wordWrap = o.wordWrap;
    it.frame = o.frame;
    it.frameWidth = o.frameWidth;
    it.frameColor = o.frameColor;
    it.keepAspect = o.keepAspect;
    it.showText = o.showText;
    return it;
}

// Barcode and QR items carry text as well, but it is their encoded value and is left out.
QStringList RenderedPage::texts() const
{
    QStringList out;
    for (const RenderedItem &i : items)
        if (i.type == ObjectType::Text)
            out << i.text;
    return out;
}

QFont Renderer::layoutFont(const QFont &font)
{
    // Points to layout units (1/720 inch): ten per point. A size in pixels never depends on the
    // resolution of the device it is used on.
    QFont f(font);
    // A font sized in pixels reports no point size and is taken as 9 points, which becomes 90
    // units.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    f.setPixelSize(qMax(1, qRound(points * 10)));
    // Hinting would fit glyphs to one resolution's pixel grid, and the measured widths would no
    // longer scale evenly.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double Renderer::textHeight(const QFont &font, const QString &text, double widthMm, bool wordWrap)
{
    const QFontMetricsF fm(layoutFont(font));
    // A 50 mm object leaves 48.8 mm after padding, about 1383 units. The lower limit keeps the
    // width positive for objects narrower than their padding.
    const double innerWidth = qMax(1.0, (widthMm - 2 * PaddingX) * LayoutDotsPerMm);
    const int flags = wordWrap ? int(Qt::TextWordWrap) : 0;
    // The very tall rectangle leaves the height free. An empty text is measured as a space, so it
    // still takes one line.
    const QRectF r = fm.boundingRect(QRectF(0, 0, innerWidth, 1e6), flags, text.isEmpty() ? QStringLiteral(" ") : text);
    return r.height() / LayoutDotsPerMm + 2 * PaddingY;
}

double Renderer::textWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF fm(layoutFont(font));
    return fm.horizontalAdvance(text) / LayoutDotsPerMm + 2 * PaddingX;
}

// Each call gets its own Layout, so renders share no layout state.
RenderedDocument Renderer::render(const ReportTemplate &report, const DataSets &data)
{
    Layout layout(report, data);
    return layout.run();
}

} // namespace Report
