/*
 * Shows a site's technical features as a tree of groups with their criteria, and opens a
 * criterion's details on a double click. setSite() and setElevatorType() store the keys and call
 * reload(), which rebuilds the whole tree from the database while keeping the open groups and the
 * current criterion. Entering details and copying from another site both need a stored site, so
 * they first pass through siteSaved(), which can have the owner save it. Items do not survive a
 * reload; code that spans one must hold the criterion id instead of an item pointer.
 */
#include "masterdata/ui/SiteFeaturesPanel.h"

#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariantMap>

#include "frame/DataModule.h"
#include "frame/Dialogs.h"
#include "frame/Rights.h"
#include "frame/ui/Action.h"
#include "frame/ui/Form.h"
#include "frame/ui/WindowCatalog.h"
#include "masterdata/CustomerStore.h"
#include "masterdata/SiteFeatures.h"
#include "masterdata/ui/TFrm_Tesis_OzellikDetay.h"

namespace {

const QString SaveFirstQuestion = QStringLiteral("Tesis bigileri Kaydedilmeden Teknik Özellik Girişi Yapılamaz")
                                  + QStringLiteral("\n\n")
                                  + QStringLiteral("Tesis bilgilerini kaydettikten sonra Teknik Özellik Girişi yapmak ister misiniz?");

} // namespace

SiteFeaturesPanel::SiteFeaturesPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlTeknikBilgiler"));
    tvGruplar = new QTreeWidget(this);
    tvGruplar->setObjectName(QStringLiteral("tvGruplar"));
    tvGruplar->setHeaderLabels({QStringLiteral("Gruplar"), QStringLiteral("Marka"), QStringLiteral("Model"),
                                QStringLiteral("Değer"), QStringLiteral("CE"), QStringLiteral("Seri No"),
                                QStringLiteral("Sertifika (Uygunluk Beyan) No"), QStringLiteral("Onaylanmış Kuruluş / No")});
    tvGruplar->setAlternatingRowColors(true);
    tvGruplar->setUniformRowHeights(true);
    tvGruplar->setExpandsOnDoubleClick(true);
    const QList<int> widths{230, 120, 120, 140, 36, 110, 200, 170};
    for (int c = 0; c < widths.size(); ++c)
        tvGruplar->setColumnWidth(c, widths[c]);

    btnTumunuAc = Form::button(QStringLiteral("Tümünü Aç"), QStringLiteral("btnTumunuAc"));
    btnTumunuKapat = Form::button(QStringLiteral("Tümünü Kapat"), QStringLiteral("btnTumunuKapat"));
    btnTeknikKopyala = Form::button(QStringLiteral("Tesis Teknik Bilgiler Kopyala"), QStringLiteral("btnTeknikKopyala"));
    // The button is usable only if the catalogue knows the site pick window; setSite() tests this
    // again, so a window registered after construction is noticed.
    btnTeknikKopyala->setEnabled(WindowCatalog::find(SitePickWindow) != nullptr);

    auto *root = new QVBoxLayout(this);
    root->addLayout(Form::buttonRow({btnTumunuAc, btnTumunuKapat}, {btnTeknikKopyala}));
    root->addWidget(tvGruplar, 1);

    connect(btnTumunuAc, &QPushButton::clicked, tvGruplar, &QTreeWidget::expandAll);
    connect(btnTumunuKapat, &QPushButton::clicked, tvGruplar, &QTreeWidget::collapseAll);
    Action::connect(btnTeknikKopyala, &QPushButton::clicked, this, {SiteFeatures::SiteScreen, Rights::Write},
                    [this] { copyFromSite(); });
    connect(tvGruplar, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        // An item without a criterion id yields 0 and opens nothing, so a double click on it only
        // expands or collapses.
        const int criterionId = item ? item->data(ColName, CriterionRole).toInt() : 0;
        // The id is captured, not the item: saving the site on the way may call setSite(), whose
        // reload() deletes every item.
        if (criterionId > 0)
            Action::run([this, criterionId] { openCriterion(criterionId); });
    });
}

void SiteFeaturesPanel::setSite(int siteId, int customerId, const QString &customerCode, const QString &customerTitle)
{
    m_siteId = siteId;
    m_customerId = customerId;
    m_customerCode = customerCode;
    m_customerTitle = customerTitle;
    btnTeknikKopyala->setEnabled(WindowCatalog::find(SitePickWindow) != nullptr);
    Action::run([this] { reload(); });
}

void SiteFeaturesPanel::setElevatorType(int typeId)
{
    m_typeId = typeId;
    Action::run([this] { reload(); });
}

void SiteFeaturesPanel::reload()
{
    // Groups open before stay open; a first load shows everything open.
    QSet<int> open;
    // Taken from the empty tree, so a reload after a site without any groups also shows everything
    // open.
    const bool first = tvGruplar->topLevelItemCount() == 0;
    for (int i = 0; i < tvGruplar->topLevelItemCount(); ++i)
        if (tvGruplar->topLevelItem(i)->isExpanded())
            open.insert(tvGruplar->topLevelItem(i)->data(ColName, Qt::UserRole).toInt());
    // Open groups and the current criterion are remembered by id because clear() deletes the
    // items. If the tree had groups 3 and 5 with only 5 open, 5 is open again afterwards, 3 is
    // closed, and a group that was not there before starts closed.
    const int current = tvGruplar->currentItem() ? tvGruplar->currentItem()->data(ColName, CriterionRole).toInt() : 0;

    tvGruplar->clear();
    const QList<SiteFeatures::TabGroup> groups = SiteFeatures::siteTab(*TDataModul::instance(), m_siteId, m_typeId);
    for (const SiteFeatures::TabGroup &g : groups) {
        auto *groupItem = new QTreeWidgetItem(tvGruplar, {g.name});
        // The group's id is what the next reload() reads to recognise an open group.
        groupItem->setData(ColName, Qt::UserRole, g.id);
        QFont bold = groupItem->font(ColName);
        bold.setBold(true);
        groupItem->setFont(ColName, bold);
        for (const SiteFeatures::TabCriterion &c : g.criteria) {
            auto *item = new QTreeWidgetItem(groupItem);
            item->setText(ColName, c.criterion.name);
            item->setData(ColName, CriterionRole, c.criterion.id);
            item->setText(ColBrand, c.brandName);
            item->setText(ColModel, c.modelName);
            item->setText(ColValue, c.detail.value);
            item->setText(ColCE, c.criterion.ce ? QStringLiteral("CE") : QString());
            item->setText(ColSerial, c.detail.serialNo);
            item->setText(ColCertificate, c.detail.certificateNo);
            item->setText(ColNotifiedBody, c.detail.notifiedBody);
            if (c.criterion.id == current)
                tvGruplar->setCurrentItem(item);
        }
        // The expanded state belongs to the view, so it can be set only on an item already in the
        // tree; the constructor above put it there.
        groupItem->setExpanded(first || open.contains(g.id));
    }
}

QTreeWidgetItem *SiteFeaturesPanel::criterionItem(int criterionId) const
{
    // Criteria sit directly below the groups, so two loops cover the whole tree. Null means the
    // criterion is not shown at present.
    for (int i = 0; i < tvGruplar->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = tvGruplar->topLevelItem(i);
        for (int k = 0; k < group->childCount(); ++k)
            if (group->child(k)->data(ColName, CriterionRole).toInt() == criterionId)
                return group->child(k);
    }
    return nullptr;
}

bool SiteFeaturesPanel::siteSaved()
{
    if (m_siteId > 0)
        return true;
    if (Dialogs::messageBox(SaveFirstQuestion, Dialogs::Question) != Dialogs::Yes)
        return false;
    // Without a callback, or when the save fails, the answer is false. The id is tested again
    // because the callers pass m_siteId on, and only setSite() fills it.
    return m_ensureSaved && m_ensureSaved() && m_siteId > 0;
}

void SiteFeaturesPanel::openCriterion(int criterionId)
{
    if (!siteSaved())
        return;
    // Built after siteSaved(), so m_siteId is already the id of the stored site, even if it was 0
    // at the double click.
    TFrm_Tesis_OzellikDetay w(m_siteId, criterionId, window());
    if (w.exec() == QDialog::Accepted) {
        reload();
        // Looked up afresh after the reload, and possibly absent from the new tree. This makes the
        // edited criterion current even if the tree had been rebuilt in between and had lost its
        // selection.
        if (QTreeWidgetItem *item = criterionItem(criterionId))
            tvGruplar->setCurrentItem(item);
    }
}

void SiteFeaturesPanel::copyFromSite()
{
    // The catalogue is asked first, so the user is not led into saving the site for a window that
    // cannot be opened.
    if (!WindowCatalog::find(SitePickWindow) || !siteSaved())
        return;
    QVariant chosen;
    // The customer's code and title are handed over for the search, and the picked site comes back
    // in chosen. If nothing is picked, chosen stays invalid, converts to 0 and ends the action
    // below.
    WindowCatalog::exec(window(), SitePickWindow,
                        QVariantMap{{QStringLiteral("CariTip"), CustomerStore::Maintenance},
                                    {QStringLiteral("CariKod"), m_customerCode},
                                    {QStringLiteral("Unvani"), m_customerTitle}},
                        "tesisId", &chosen);
    const int sourceId = chosen.toInt();
    // Copying a site onto itself is ruled out as well.
    if (sourceId <= 0 || sourceId == m_siteId)
        return;
    TDataModul &dm = *TDataModul::instance();
    // The question names the source site, so a wrong pick can still be stopped before anything is
    // written.
    if (Dialogs::messageBox(SiteFeatures::copyQuestion(SiteFeatures::siteName(dm, sourceId)), Dialogs::Question)
        != Dialogs::Yes)
        return;
    // Source first, target second: the details go from the picked site to the one on this panel.
    SiteFeatures::copyDetails(dm, sourceId, m_siteId);
    reload();
}
