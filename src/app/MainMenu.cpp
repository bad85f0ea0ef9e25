/*
 * Supplies the main menu as two constant tables, the top-level menus and their items. An item
 * points to its top menu by component name, so "mnStok" in an item row must be spelled as in
 * topMenus(). The item rows are written through small helpers that each fill an Item and leave the
 * other fields at the defaults of the struct. Nothing is opened and no right is checked here: a
 * row only carries the screen, the right kind, the window class and the argument for the code that
 * acts on it.
 */
#include "app/MainMenu.h"

#include "frame/Rights.h"

namespace MainMenu {

namespace {
// One-letter names keep the item rows short. They go in the kind column beside the screen number:
// mmCari_List asks for V on screen 11, mmTesisAktarma asks for W on the same screen, and
// mmArizaRapor asks for R on screen 91, where mmArizaKayit asks for V.
constexpr int V = Rights::View;
constexpr int W = Rights::Write;
constexpr int R = Rights::Report;

// Builds an item that opens a window. The argument comes after the modal flag, so a row that needs
// an argument has to spell out the flag as well: mmFaturaGiris ends in "true, 1" and mmFaturaCikis
// in "true, 2", both for TFrm_Fatura_HareketList. A number written right after the class name
// would be taken as the modal flag instead, without a compile error.
Item window(const char *menu, const char *name, const char *caption, int screen, int kind, const char *cls,
            bool modal = true, const QVariant &arg = {})
{
    Item i;
    // Component names are read as Latin-1, one character per byte, so they have to stay plain
    // ASCII to come out as written.
    i.menu = QLatin1String(menu);
    i.name = QLatin1String(name);
    // Captions hold Turkish letters that take more than one byte in UTF-8. "Ş" is two bytes, which
    // a Latin-1 reading would turn into two wrong characters. The source literals must therefore
    // be compiled as UTF-8.
    i.caption = QString::fromUtf8(caption);
    i.screen = screen;
    i.kind = kind;
    // The class is kept as text, so the compiler can't check it. It has to equal the name
    // registered with WindowCatalog::add, letter for letter.
    i.window = QLatin1String(cls);
    i.modal = modal;
    // Without an argument this stays an invalid QVariant, which the window factories turn into a
    // neutral value: toInt() gives 0 and toBool() gives false. So mmTesis_List opens
    // TFrm_Tesis_List with its picker flag off, and mmRapor_Tesis_BarkodList passes 0 to
    // TFrm_Tesis_BarkodList.
    i.argument = arg;
    return i;
}

// Builds an item without a window class. The empty class is what marks it as a special action, so
// the code that handles the menu has to tell such items apart by name, as with mmSirketDegistirme
// and mmCikis. Renaming one here means changing its handler too. The rows below leave screen and
// kind at 0, so these items carry no right check of their own.
Item action(const char *menu, const char *name, const char *caption, int screen = 0, int kind = 0)
{
    Item i;
    i.menu = QLatin1String(menu);
    i.name = QLatin1String(name);
    i.caption = QString::fromUtf8(caption);
    i.screen = screen;
    i.kind = kind;
    return i;
}

// Takes the item by value, sets the flag on that copy and returns it, so it can be wrapped around
// window() or action() inside the list. The item remains in items() and only the flag sets it
// apart, which means code that walks the list has to look at hidden itself.
Item hiddenItem(Item i)
{
    i.hidden = true;
    return i;
}

// Code-list items of the definitions menu open the code-list window for their code type.
Item codes(const char *name, const char *caption, int type, const char *submenu = nullptr)
{
    // Menu, screen 141, the View right and the modal flag are the same for each code list, so only
    // the type varies. For mmTanim_Il the type 1 becomes the argument, and the catalog's factory
    // reads it back with toInt() to create TFrm_Tanim_Genel(1, parent). Code lists of another menu
    // can't use this helper: mmTanim_EgitimDurumu (19) and mmTanim_PerDepartman (50) belong to
    // mnPersonel and call window() directly.
    Item i = window("mnTanimlamalar", name, caption, 141, V, "TFrm_Tanim_Genel", true, type);
    // Without a caption the submenu stays empty and the item belongs directly to the definitions
    // menu. Items of one submenu are tied together only by an equal caption, so the text has to be
    // repeated exactly, including the "&". The four mmTanim_OzelKod rows all give "Özel &Kod
    // Tanımları"; a different spelling in one of them would name another submenu.
    if (submenu)
        i.submenu = QString::fromUtf8(submenu);
    return i;
}
} // namespace

// The table is built on the first call and shared by later ones. Callers get a const reference,
// which stays valid until the program's static objects are destroyed.
const std::vector<TopMenu> &topMenus()
{
    // Fields follow the order of TopMenu: name, caption, hidden, glyph, colour. In Qt "&" marks
    // the shortcut letter, and no two captions here mark the same one, so a new one should pick a
    // free letter. A glyph has to fit a single QChar, which means a code of at most 0xFFFF. A
    // colour such as 0x2E6DB4 splits into red 0x2E (46), green 0x6D (109) and blue 0xB4 (180).
    // Only mnSatis is hidden; its single item is not flagged itself, so the menu's flag has to be
    // respected.
    static const std::vector<TopMenu> menus{
        {QStringLiteral("mnCariler"), QStringLiteral("  &Cariler  "), false, QChar(0x263A), 0x2E6DB4},
        {QStringLiteral("mnMuhasebe"), QStringLiteral(" Muhasebe "), false, QChar(0x20BA), 0x2E8B57},
        {QStringLiteral("mnStok"), QStringLiteral(" Stok İşlemleri "), false, QChar(0x25A6), 0x8B5A2B},
        {QStringLiteral("mnBakim"), QStringLiteral("  &Bakım  "), false, QChar(0x2692), 0x3A7D44},
        {QStringLiteral("mnAriza"), QStringLiteral(" &Arıza Takibi "), false, QChar(0x26A0), 0xC0392B},
        {QStringLiteral("mnIsEmri"), QStringLiteral("  İş &Emirleri  "), false, QChar(0x270E), 0x7D3C98},
        {QStringLiteral("mnRevizyon"), QStringLiteral("Revizyon"), false, QChar(0x2714), 0x16A085},
        {QStringLiteral("mnSatis"), QStringLiteral(" Satış Yönetimi "), true, QChar(0x2605), 0x1B3A6B},
        {QStringLiteral("mnRaporlar"), QStringLiteral("  Raporlar  "), false, QChar(0x2630), 0x34495E},
        {QStringLiteral("mnIstatistik"), QStringLiteral("  İ&statistik  "), false, QChar(0x03A3), 0xD35400},
        {QStringLiteral("mnSMS"), QStringLiteral("  SMS İşlemleri  "), false, QChar(0x2709), 0x2980B9},
        {QStringLiteral("mnPersonel"), QStringLiteral("  Personel  "), false, QChar(0x263B), 0x6C5B7B},
        {QStringLiteral("mnTanimlamalar"), QStringLiteral(" &Tanımlamalar "), false, QChar(0x2691), 0x1F618D},
        {QStringLiteral("mnAyarlar"), QStringLiteral("  Ayarlar  "), false, QChar(0x2699), 0x566573},
        {QStringLiteral("mnAraclar"), QStringLiteral("  Araçlar  "), false, QChar(0x2702), 0x5D6D7E},
        {QStringLiteral("mnHakkinda"), QStringLiteral(" &Hakkında "), false, QChar(0x2139), 0x1B3A6B},
        {QStringLiteral("mnCikis"), QStringLiteral(" Çı&kış "), false, QChar(0x2716), 0x922B21},
    };
    return menus;
}

// Lists the items of all the menus, grouped in the same order as topMenus(). A window may appear
// more than once under different item names, each with its own right: TFrm_Stok_KalanRapor is
// opened by mmDepoStokKalanRapor with screen 73 and by mmRapor_StokKalan with screen 121. Both
// repeat the screen as the argument, because the factory hands it to the report as the screen
// whose rights it follows. Change the two numbers together.
const std::vector<Item> &items()
{
    // Rows with screen 0 also give kind 0 and are open without a check. Three windows are not
    // modal: mmFaturaArizaBakim, mmRapor_Tesis_BarkodList and mmServisNetsis. Where one class
    // serves several items, the argument tells them apart: TFrm_Depo_HareketList gets 1 for
    // mmIrsaliyeGiris, 2 for mmIrsaliyeCikis and 3 for mmDepoVirman. In captions "&&" shows as one
    // ampersand, as in "Çek && Senet Tanımlama", while a single "&" marks the shortcut letter.
    static const std::vector<Item> list{
        window("mnCariler", "mmCari_List", "Cariler", 11, V, "TFrm_Cari_List"),
        window("mnCariler", "mmTesis_List", "Tesis ( Asansör ) Listesi", 12, V, "TFrm_Tesis_List"),
        window("mnCariler", "mmCari_TedarikciList", "Tedarikçiler", 21, V, "TFrm_Cari_TedarikciList"),
        window("mnCariler", "mmCari_MontajList", "Montaj Firmaları", 31, V, "TFrm_Cari_MontajList"),
        window("mnCariler", "mmCari_BakimTeklif", "Bakım Teklifleri", 16, V, "TFrm_Sozlesme_Bakim_List"),

        window("mnMuhasebe", "mmFaturaArizaBakim", "Bakım - Bakım Öncesi Fatura", 111, V, "TFrm_Fatura_ArizaBakim", false),
        window("mnMuhasebe", "mmFaturaGiris", "Fatura Giriş", 111, V, "TFrm_Fatura_HareketList", true, 1),
        window("mnMuhasebe", "mmFaturaCikis", "Fatura Çıkış", 111, V, "TFrm_Fatura_HareketList", true, 2),
        window("mnMuhasebe", "mmFaturaRaporOzet", "Fatura Rapor", 111, V, "TFrm_Fatura_Rapor"),
        window("mnMuhasebe", "eFaturaSorgu1", "eFatura Sorgu", 0, 0, "TFrm_eFatura_Sorgu"),
        window("mnMuhasebe", "mmCariHareketKayit", "Cari Hareket Kayıt", 13, V, "TFrm_Cari_Hareket_Edit", true, 0),
        window("mnMuhasebe", "mmCariHareketRaporu", "Cari Hareket Raporu", 13, R, "TFrm_Cari_Hareket_RaporHareket"),
        window("mnMuhasebe", "mmCariBakiyeRapor", "Cari Bakiye Raporu", 13, R, "TFrm_Cari_Hareket_RaporBakiye"),
        window("mnMuhasebe", "mmHizliCariTahsilat", "Hızlı Cari Tahsilat", 13, V, "TFrm_Cari_Hareket_Edit", true, 1),
        window("mnMuhasebe", "mmKasaTanimlama", "Kasa Tanımlama", 41, R, "TFrm_Kasa_List"),
        window("mnMuhasebe", "mmKasaHareket", "Kasa Hareket", 42, R, "TFrm_KasaHareket_List"),
        window("mnMuhasebe", "mmBankaTanimlama", "Banka Tanımlama", 51, R, "TFrm_Banka_List"),
        window("mnMuhasebe", "mmBankaHareket", "Banka Hareket", 52, R, "TFrm_BankaHareket_List"),
        window("mnMuhasebe", "mmCekSenet", "Çek && Senet Tanımlama", 0, 0, "TFrm_Cek_List"),
        window("mnMuhasebe", "mmAracTanimlama", "Araç Kart Tanımlama", 46, R, "TFrm_AracKart_List"),
        window("mnMuhasebe", "mmAracHareket", "Araç Masraf Kayıt", 47, R, "TFrm_AracHareket_List"),
        window("mnMuhasebe", "mmDovizKurGirisi", "Döviz Kur Girişi", 0, 0, "TFrm_DovizKur_Giris"),

        window("mnStok", "mmStokList", "Stok &Listesi", 71, V, "TFrm_Stok_List"),
        window("mnStok", "mmDepoTanimlama", "Depo Tanımlama", 72, V, "TFrm_Depo_DepoEdit"),
        window("mnStok", "mmIrsaliyeGiris", "İrsaliye Giriş", 73, V, "TFrm_Depo_HareketList", true, 1),
        window("mnStok", "mmIrsaliyeCikis", "İrsaliye Çıkış", 73, V, "TFrm_Depo_HareketList", true, 2),
        window("mnStok", "mmDepoVirman", "Depolar Arası Transfer ( Virman )", 73, V, "TFrm_Depo_HareketList", true, 3),
        window("mnStok", "mmDepoStokGirisRapor", "Stok Hareket Raporu", 73, V, "TFrm_Stok_HareketRapor"),
        window("mnStok", "mmDepoStokKalanRapor", "Stok Kalan Raporu", 73, V, "TFrm_Stok_KalanRapor", true, 73),
        window("mnStok", "mmStokHareketBarkodTanimlama", "Stok Hareket Barkod Tanımlama", 0, 0, "TFrm_Stok_BarkodList"),
        hiddenItem(action("mnStok", "mmStokKartBarkodTanimlama", "Stok Kart Barkod Tanımlama")),

        window("mnBakim", "mmPeriyodikBakim", "Periyodik Bakım &Takibi", 83, V, "TFrm_Bakim_List"),
        window("mnBakim", "mmBakimYapilmayanTesisler", "Bakım Yapılmayan Tesisler", 121, V, "TFrm_Rapor_Tesis_BakimYapilmayanlar"),
        window("mnBakim", "mmBakimYapilanTesisler", "Bakım Yapılan Tesisler", 121, V, "TFrm_Rapor_Tesis_BakimYapilanlar"),

        window("mnAriza", "mmArizaKayit", "Arıza Kayıt", 91, V, "TFrm_Ariza_List"),
        window("mnAriza", "mmArizaRapor", "Genel Arıza Raporu", 91, R, "TFrm_Rapor_Ariza"),
        window("mnAriza", "mmArizaRapor_MesaiDisi", "Mesai Dışı Arıza Raporu", 91, R, "TFrm_Rapor_Ariza_MesaiDisi"),

        window("mnIsEmri", "mmIsEmri", "İş &Emri", 0, 0, "TFrm_IsEmri_List"),

        window("mnRevizyon", "YllkKontor1", "Yıllık Periyodik Kontrol", 0, 0, "TFrm_Tesis_Kontrol_List"),
        window("mnRevizyon", "AkrediteFirma1", "Akredite Firma", 0, 0, "TFrm_Akredite_List"),

        action("mnSatis", "SatYnetimi2", "Satış Yönetimi"),

        window("mnRaporlar", "mmRapor_Ozet", "Özet Raporlar", 121, V, "TFrm_Rapor_Ozet"),
        window("mnRaporlar", "mmRapor_ParcaBakimGelir", "Parça ve Bakım Gelirleri", 122, V, "TFrm_Rapor_ParcaBakimGelir"),
        window("mnRaporlar", "mmRapor_AsansorSicilKart", "Asansör Sicil Kartı", 122, V, "TFrm_Rapor_AsansorSicilKart"),
        window("mnRaporlar", "mmRapor_GarantidenDegisenle", "Garanti Kapsamında Değişen Malzemeler", 121, V, "TFrm_Rapor_GarantiDegisenler"),
        window("mnRaporlar", "mmRapor_StokKalan", "Stok Kalan Raporu", 121, V, "TFrm_Stok_KalanRapor", true, 121),
        window("mnRaporlar", "mmRapor_BakimYapilmayanTesisler", "Bakım Yapılmayan Tesisler", 121, V, "TFrm_Rapor_Tesis_BakimYapilmayanlar"),
        window("mnRaporlar", "mmRapor_BakimYapilanTesisler", "Bakım Yapılan Tesisler", 121, V, "TFrm_Rapor_Tesis_BakimYapilanlar"),
        window("mnRaporlar", "mmRapor_Tesis_GarantiTarih", "Tesis Garanti Tarihi Raporu", 121, V, "TFrm_Rapor_Tesis_GarantiTarih"),
        window("mnRaporlar", "mmRapor_Tesis_SozlesmeTarih", "Tesis Sözleşme Tarihi Raporu", 121, V, "TFrm_Rapor_Tesis_SozlesmeTarih"),
        window("mnRaporlar", "mmRapor_Tesis_YillikKontrolTarih", "Tesis Yıllık Kontrol Tarihi Raporu", 121, V, "TFrm_Rapor_Tesis_YillikKontrolTarih"),
        window("mnRaporlar", "mmRapor_Tesis_TeknikEksiklikler", "Tesis Teknik Eksiklikler Raporu", 121, V, "TFrm_Rapor_Tesis_TeknikEksiklikler"),
        window("mnRaporlar", "mmRapor_Tesis_BarkodList", "Tesis Barkod Listesi", 12, V, "TFrm_Tesis_BarkodList", false),
        window("mnRaporlar", "mmRapor_Tesis_ServisDisi", "Servis Dışı Tesisler", 121, V, "TFrm_Rapor_Tesis_ServisDisi"),
        window("mnRaporlar", "mmRapor_Tesis_Takip", "Takipteki Tesisler", 121, V, "TFrm_Rapor_Tesis_Takip"),
        window("mnRaporlar", "mmRapor_BakimUcretiOlmayanlar", "Bakım Ücreti Olmayan Kayıtlar", 81, V, "TFrm_Rapor_Tesis_BakimUcretOlmayanlar"),
        window("mnRaporlar", "mmRapor_Personel_ArzBkm", "Personel Arıza - Bakım Süre Raporu", 81, V, "TFrm_Rapor_Personel_ArzBkm"),
        window("mnRaporlar", "mmRapor_SerbestRapor", "Serbest Rapor", 121, V, "TFrm_Tool_SerbestRapor_List"),
        window("mnRaporlar", "SerbestRaporPHP", "Serbest Rapor (PHP)", 121, V, "TFrm_Tool_SerbestRapor_PHP"),

        window("mnIstatistik", "mmIstatistik_ArizaSayi_Tesis", "Toplam Arıza Sayıları - Tesis Bazlı", 122, V, "TFrm_Istatistik_ArizaSayi_Tesis"),
        window("mnIstatistik", "mmIstatistik_ArizaSayi_Personel", "Toplam Arıza Sayıları - Personel Bazlı ", 122, V, "TFrm_Istatistik_ArizaSayi_Personel"),
        window("mnIstatistik", "mmIstatistik_ArizaSayi_Aylik", "Toplam Arıza && Bakım Sayıları - Aylık Bazlı", 122, V, "TFrm_Istatistik_ArizaSayi_Aylik"),
        window("mnIstatistik", "mmIstatistik_SureAriza", "Arıza Müdahale Süreleri İstatistiği", 122, V, "TFrm_Istatistik_SureAriza"),
        window("mnIstatistik", "mmIstatistik_SureBakim", "Bakım Müdahale Süresi İstatistiği", 122, V, "TFrm_Istatistik_SureBakim"),
        window("mnIstatistik", "mmIstatistik_BolumAriza", "Asansör Bölümüne Göre Arıza İstatistiği", 122, V, "TFrm_Istatistik_BolumAriza"),

        window("mnSMS", "mmSMS_Toplu_CariBakiye", "Toplu Cari Bakiye SMS Gönder", 202, V, "TFrm_SMS_Toplu_CariBakiye"),
        window("mnSMS", "mmSMS_Toplu_CariBakiye_Netsis", "Toplu Cari Bakiye SMS Gönder - Diğer", 202, V, "TFrm_SMS_Toplu_CariBakiye_Netsis"),
        window("mnSMS", "mmSMS_Toplu_Fatura", "Toplu Fatura SMS Gönder", 202, V, "TFrm_SMS_Toplu_Fatura"),
        window("mnSMS", "mmSMS_Toplu_CariHareket", "Toplu Tahsilat SMS Gönder", 202, V, "TFrm_SMS_Toplu_CariHareket"),
        window("mnSMS", "mmSMS_Toplu_BakimPlan", "Toplu Bakım Plan SMS Gönder", 202, V, "TFrm_SMS_Toplu_BakimPlan"),
        window("mnSMS", "mmSMS_Toplu_TesisSozlesme", "Toplu Tesis Sözleşme Tarihi SMS Gönder", 202, V, "TFrm_SMS_Toplu_TesisSozlesme"),
        window("mnSMS", "mmSMS_Toplu_TesisGaranti", "Toplu Tesis Garanti Tarihi SMS Gönder", 202, V, "TFrm_SMS_Toplu_TesisGaranti"),
        window("mnSMS", "mmSMS_Toplu_Serbest", "Toplu SMS Gönder", 202, V, "TFrm_SMS_Toplu_Serbest"),
        window("mnSMS", "mmSMSRaporList", "Gönderilen SMS Listesi", 202, R, "TFrm_SMS_Rapor_List"),
        window("mnSMS", "mmSMSSablonlari", "SMS Şablonları", 202, V, "TFrm_SMS_Sablon_List"),
        window("mnSMS", "mmSMSAyarlari", "SMS Ayarları", 202, V, "TFrm_SMS_Ayarlar"),

        window("mnPersonel", "mmPersonelTanim", "Personel Tanımları", 131, V, "TFrm_Personel_List"),
        window("mnPersonel", "mmPersonelHareket", "Personel Hareket", 132, V, "TFrm_PersonelHareket_List"),
        window("mnPersonel", "mmPersonelEvrakKayit", "Personel Evrak Takip", 133, V, "TFrm_PersonelEvrak_List"),
        window("mnPersonel", "mmPersonelMobil", "Personel Mobil Cihaz Atama", 131, V, "TFrm_Personel_Mobil"),
        window("mnPersonel", "mmTanim_EgitimDurumu", "Eğitim Durumu Tanımları", 141, V, "TFrm_Tanim_Genel", true, 19),
        window("mnPersonel", "mmTanim_PerDepartman", "Departman Tanımlama", 141, V, "TFrm_Tanim_Genel", true, 50),
        action("mnPersonel", "mmPersonelDemirbas", "Personel Demirbaş Takibi"),

        window("mnTanimlamalar", "mmTanim_Bolge", "&Bölge Tanımları", 142, V, "TFrm_Tanim_Bolge"),
        window("mnTanimlamalar", "mmTanim_BakimKriter", "Bakım Kriterleri Tanımları", 84, V, "TFrm_BakimKriterTanimlama"),
        window("mnTanimlamalar", "mmTesis_Ozellik_GrupList", "Tesis Özellik Grup - Kriter Tanımlama", 15, V, "TFrm_Tesis_Ozellik_GrupList"),
        window("mnTanimlamalar", "mmTesis_Ozellik_MarkaList", "Tesis Özellik Marka - Model Tanımlama", 15, V, "TFrm_Tesis_Ozellik_MarkaList"),
        codes("mmTanim_TesisTipi", "Tesis Tipi", 25),
        codes("mmTanim_AsansorSinif", "Asansör Sınıfları", 10),
        codes("mmTanim_AsansorMarka", "Asansör &Markaları", 8),
        codes("mmTanim_AsansorTip", "Asansör &Tipleri", 9),
        codes("mmTanim_MontajStandart", "Asansör Montaj Standartları", 22),
        codes("mmTanim_ArizaGrup", "Arıza Grupları", 11),
        codes("mmTanim_Ariza", "&Arıza Tanımları", 16),
        codes("mmTanim_StokGrup", "Stok Grubu Tanımlama ", 17),
        codes("mmTanim_StokBirim", "Stok Birim Tanımlama", 18),
        codes("mmTanim_OzelKod1", "Özel Kod 1 Tanımlama", 12, "Özel &Kod Tanımları"),
        codes("mmTanim_OzelKod2", "Özel Kod 2 Tanımlama", 13, "Özel &Kod Tanımları"),
        codes("mmTanim_OzelKod3", "Özel Kod 3 Tanımlama", 14, "Özel &Kod Tanımları"),
        codes("mmTanim_OzelKod4", "Özel Kod 4 Tanımlama", 15, "Özel &Kod Tanımları"),
        codes("mmTanim_SozlesmeDurum", "Sözleşme Durum Tanımlama", 41, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeBakimPeriyodu", "Sözleşme Bakım Periyodu Tanımlama", 42, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeBakimSuresi", "Sözleşme Bakım Süresi Tanımlama", 43, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeArizaSuresi", "Sözleşme Arıza Temin Süresi Tanımlama", 44, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeParcaDurumu", "Sözleşme Parça Durumu Tanımlama", 45, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeIcerigi", "Sözleşme İçeriği Tanımlama", 46, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeOdemeZamani", "Sözleşme Ödeme Zamanı Tanımlama", 47, "Sözleşme Tanımlamaları"),
        codes("mmTanim_SozlesmeYenilemeSuresi", "Sözleşme Yenileme Süresi Tanımlama", 48, "Sözleşme Tanımlamaları"),
        codes("mmTanim_BelgeTuru", "Belge Türü Tanımlama", 20),
        codes("mmTanim_AracMasrafTipi", "Araç Masraf Tipi Tanımlama", 60),
        codes("mmTanim_Cadde", "&Cadde Tanımları", 4, "&Yer Tanımları"),
        codes("mmTanim_Mahalle", "&Mahalle Tanımları", 3, "&Yer Tanımları"),
        codes("mmTanim_Ilce", "İlçe Tanımları", 2, "&Yer Tanımları"),
        codes("mmTanim_Il", "İl Tanımları", 1, "&Yer Tanımları"),
        codes("mmTanim_Ulke", "Ülke Tanımları", 7, "&Yer Tanımları"),
        window("mnTanimlamalar", "mmTanim_ArizaParcasiz", "&Parçasız Arıza Giderme Tanımları", 141, V, "TFrm_Tanim_ArizaParcasiz"),
        window("mnTanimlamalar", "mmTanim_ArizaSonuc", "Arıza S&onuçlandırma Tanımları", 141, V, "TFrm_Tanim_ArizaSonuc"),
        window("mnTanimlamalar", "mmTanim_SozlesmeSablon", "Sözleşme Şablon Tanımlama", 17, V, "TFrm_Sozlesme_Madde_Sablon_List"),

        window("mnAyarlar", "mmProgramAyarlari", "Genel Ayarlar", 145, V, "TFrm_Tool_Ayarlar"),
        window("mnAyarlar", "mmAnaMakinaAyarlari", "Ana Makina Ayarları", 0, 0, "TFrm_Connections"),
        window("mnAyarlar", "mmSMSAyarlari2", "SMS Ayarları", 202, V, "TFrm_SMS_Ayarlar"),
        window("mnAyarlar", "mmEPostaAyarlari", "E-Posta Ayarları", 0, 0, "TFrm_EPosta_Ayarlar"),
        window("mnAyarlar", "mmDizayn_RaporBaslik", "Rapor Başlık - Altlık", 146, V, "TFrm_Rpt_RaporAyar"),
        window("mnAyarlar", "mmDizayn_Fatura", "Fatura Tasarım", 146, W, "TFrm_Rpt_Dizayn", true, 15),
        window("mnAyarlar", "mmDizayn_Irsaliye", "İrsaliye Tasarım", 146, W, "TFrm_Rpt_Dizayn", true, 16),
        window("mnAyarlar", "mmDizayn_Mobil", "Mobil Rapor Dizayn", 0, 0, "TFrm_Rpt_RaporMobil"),
        window("mnAyarlar", "mmKullaniciTanimlama", "Kullanıcı Tanımlama", 143, V, "TFrm_Tool_Kullanici_List"),
        window("mnAyarlar", "mmSirketTanimlama", "Şirket Tanımlama", 144, V, "TFrm_Tool_SirketTanimlama"),
        window("mnAyarlar", "mmFirmaBilgisi", "Firma Bilgileri", 144, V, "TFrm_Tool_FirmaBilgisi"),

        action("mnAraclar", "mmUzaktanDestek", "Uzaktan Destek"),
        window("mnAraclar", "mmIstekOnderi", "İstek - Öneri Formu", 0, 0, "TFrm_Tool_Oneri"),
        window("mnAraclar", "mmRehber", "Telefon Rehberi", 0, 0, "TFrm_Cari_Rehber_List"),
        action("mnAraclar", "mmSirketDegistirme", "Şirket Değiştirme"),
        window("mnAraclar", "mmYedekleme", "Yedekleme", 0, 0, "TFrm_Tool_Yedek"),
        action("mnAraclar", "mmVersiyonKontol", "Versiyon Kontol"),
        window("mnAraclar", "mmModemIp", "Modem IP Sorgulama", 0, 0, "TFrm_Tool_ModemIp"),
        window("mnAraclar", "mmServisNetsis", "Netsis Veri Transfer", 201, V, "TFrm_Tool_NetsisAktar", false),
        window("mnAraclar", "mmTesisAktarma", "Tesis Aktarma", 11, W, "TFrm_Tool_Tesis_Aktar"),
        window("mnAraclar", "mmVeriBakimIslemleri", "Veri Bakım İşlemleri", 143, V, "TFrm_Tool_VeriBakim"),

        action("mnHakkinda", "mmHakkinda", "Hakkında"),
        action("mnHakkinda", "mmVersiyonBilgilsi", "Versiyon Bilgileri"),

        action("mnCikis", "mmCikis", "Çıkış"),
    };
    // The vector is const and never grows after it is built, so a pointer or reference to one of
    // its items stays usable while the menu is in use. Anything that changes at run time has to be
    // kept outside this table.
    return list;
}

} // namespace MainMenu
