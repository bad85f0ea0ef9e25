#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The "Teknik Bilgiler" tab of the site window: the feature groups that have a criterion for the
// site's elevator type, each with those criteria and the site's brand, model, value and CE numbers.
// Double-clicking a criterion opens its value (TFrm_Tesis_OzellikDetay); "Tesis Teknik Bilgiler
// Kopyala" replaces the site's values by those of another site of the customer, after a question.
class SiteFeaturesPanel : public QWidget
{
    Q_OBJECT
public:
    // The columns of the tree.
    enum Column { ColName = 0, ColBrand, ColModel, ColValue, ColCE, ColSerial, ColCertificate, ColNotifiedBody };
    // The criterion id on a criterion's row (0 on a group's row).
    static constexpr int CriterionRole = Qt::UserRole + 1;
    // The site pick of the copy button.
    static inline const QString SitePickWindow = QStringLiteral("TFrm_Tesis_Arama");

    explicit SiteFeaturesPanel(QWidget *parent = nullptr);

    // The site (0 while it is not saved) and its customer, whose sites the copy offers; loads the tab.
    void setSite(int siteId, int customerId, const QString &customerCode, const QString &customerTitle);
    // The elevator type (code of type 9) whose criteria are listed; loads the tab.
    void setElevatorType(int typeId);
    // Saves a site not saved yet (the site window's save); true when it was saved. It is expected to
    // tell the panel the new site id through setSite before it returns.
    void setEnsureSaved(std::function<bool()> ensureSaved) { m_ensureSaved = std::move(ensureSaved); }

    int siteId() const { return m_siteId; }
    // Reads the tab again, keeping the groups open that were open.
    void reload();
    // Opens the value of a criterion of the tab (as a double-click does).
    void openCriterion(int criterionId);
    // "Tesis Teknik Bilgiler Kopyala".
    void copyFromSite();

    QTreeWidget *tvGruplar = nullptr;
    QPushButton *btnTumunuAc = nullptr;
    QPushButton *btnTumunuKapat = nullptr;
    QPushButton *btnTeknikKopyala = nullptr;

private:
    // Asks to save the site first when it is new; true when the site has an id afterwards.
    bool siteSaved();
    QTreeWidgetItem *criterionItem(int criterionId) const;

    int m_siteId = 0;
    int m_customerId = 0;
    QString m_customerCode;
    QString m_customerTitle;
    int m_typeId = 0;
    std::function<bool()> m_ensureSaved;
};
