/*
 * Holds a fixed table of tax codes and answers lookups by code or by category. The rows are
 * compiled in as plain C strings; build() turns them into Qt strings on the first call of all(),
 * and find() and ofCategory() walk the list that all() returns. Nothing changes that list
 * afterwards, so the lookups can come in any order. The row order matters, because all() and
 * ofCategory() hand the rows out in it, while find() relies on a code standing in one row only.
 */
#include "finance/ExemptionCodes.h"

namespace ExemptionCodes {

namespace {

// One table row as the source spells it. Its members are an int and pointers to string literals,
// so the table needs no heap memory and nobody frees the strings. The initializers are positional:
// a new member belongs at the end, or every row has to be changed.
struct Row
{
    // Key that ofCategory() compares whole and with case, so "Tevkifat" would not meet "TEVKIFAT".
    // A misspelt key in a new row raises no error: find() still returns the row, but it drops out
    // of its category's list.
    const char *category;
    // Unique over the whole table, not just inside its category, because find() takes no category.
    // If a number were entered twice, find() would return the upper row and the lower one could be
    // reached only through all() or ofCategory().
    int code;
    // Turkish text that build() decodes as UTF-8. The compiler must therefore keep the bytes of
    // the literals in UTF-8, or letters such as İ and Ş come out garbled.
    const char *text;
    // Numerator and denominator as text, for example "9/10" for code 602; a caller that calculates
    // with it has to split it at the slash. Rows without a ratio hold an empty literal, so there
    // is nothing to split.
    const char *ratio;
};

// The withholding ratios are those the program proposes with each code; "DİĞERLERİ" (650) takes
// any ratio on the invoice and proposes 5/10. The partial exemptions follow the list the program
// was made with (201 to 240 without the codes the tax administration never gave, and without 220,
// which came later).
const Row kRows[] = {
    {"TEVKIFAT", 601, "YAPIM İŞLERİ İLE BU İŞLERLE BİRLİKTE İFA EDİLEN MÜHENDİSLİK-MİMARLIK VE ETÜT-PROJE HİZMETLERİ *GT 117-Bölüm (3.2.1)", "2/10"},
    {"TEVKIFAT", 602, "ETÜT, PLAN-PROJE, DANIŞMANLIK, DENETİM VE BENZERİ HİZMETLER *GT 117-Bölüm (3.2.2)", "9/10"},
    {"TEVKIFAT", 603, "MAKİNE, TEÇHİZAT, DEMİRBAŞ VE TAŞITLARA AİT TADİL, BAKIM VE ONARIM HİZMETLERİ *GT 117-Bölüm (3.2.3)", "5/10"},
    {"TEVKIFAT", 604, "YEMEK SERVİS HİZMETİ *GT 117-Bölüm (3.2.4)", "5/10"},
    {"TEVKIFAT", 605, "ORGANİZASYON HİZMETİ *GT 117-Bölüm (3.2.4)", "5/10"},
    {"TEVKIFAT", 606, "İŞGÜCÜ TEMİN HİZMETLERİ *GT 117-Bölüm (3.2.5)", "9/10"},
    {"TEVKIFAT", 607, "ÖZEL GÜVENLİK HİZMETİ *GT 117-Bölüm (3.2.5)", "9/10"},
    {"TEVKIFAT", 608, "YAPI DENETİM HİZMETLERİ *GT 117-Bölüm (3.2.6)", "9/10"},
    {"TEVKIFAT", 609, "FASON OLARAK YAPTIRILAN TEKSTİL VE KONFEKSİYON İŞLERİ, ÇANTA VE AYAKKABI DİKİM İŞLERİ VE BU İŞLERE ARACILIK HİZMETLERİ *GT 117-Bölüm (3.2.7)", "5/10"},
    {"TEVKIFAT", 610, "TURİSTİK MAĞAZALARA VERİLEN MÜŞTERİ BULMA / GÖTÜRME HİZMETLERİ *GT 117-Bölüm (3.2.8)", "9/10"},
    {"TEVKIFAT", 611, "SPOR KULÜPLERİNİN YAYIN, REKLÂM VE İSİM HAKKI GELİRLERİNE KONU İŞLEMLERİ *GT 117-Bölüm (3.2.9)", "9/10"},
    {"TEVKIFAT", 612, "TEMİZLİK HİZMETİ *GT 117-Bölüm (3.2.10)", "7/10"},
    {"TEVKIFAT", 613, "ÇEVRE VE BAHÇE BAKIM HİZMETLERİ *GT 117-Bölüm (3.2.10)", "7/10"},
    {"TEVKIFAT", 614, "SERVİS TAŞIMACILIĞI HİZMETİ *GT 117-Bölüm (3.2.11)", "5/10"},
    {"TEVKIFAT", 615, "HER TÜRLÜ BASKI VE BASIM HİZMETLERİ *GT 117-Bölüm (3.2.12)", "5/10"},
    {"TEVKIFAT", 616, "5018 SAYILI KANUNA EKLİ CETVELLERDEKİ İDARE, KURUM VE KURULUŞLARA YAPILAN DİĞER HİZMETLER *GT 117-Bölüm (3.2.13)", "5/10"},
    {"TEVKIFAT", 617, "HURDA METALDEN ELDE EDİLEN KÜLÇE TESLİMLERİ *GT 117-Bölüm (3.3.1)", "5/10"},
    {"TEVKIFAT", 618, "HURDA METALDEN ELDE EDİLENLER DIŞINDAKİ BAKIR, ÇİNKO VE ALÜMİNYUM KÜLÇE TESLİMLERİ *GT 117-Bölüm (3.3.1)", "5/10"},
    {"TEVKIFAT", 619, "BAKIR, ÇİNKO VE ALÜMİNYUM ÜRÜNLERİNİN TESLİMİ *GT 117-Bölüm (3.3.2)", "5/10"},
    {"TEVKIFAT", 620, "İSTİSNADAN VAZGEÇENLERİN HURDA VE ATIK TESLİMİ *GT 117-Bölüm (3.3.3)", "5/10"},
    {"TEVKIFAT", 621, "METAL, PLASTİK, LASTİK, KAUÇUK, KÂĞIT VE CAM HURDA VE ATIKLARDAN ELDE EDİLEN HAMMADDE TESLİMİ *GT 117-Bölüm (3.3.4)", "9/10"},
    {"TEVKIFAT", 622, "PAMUK, TİFTİK, YÜN VE YAPAĞI İLE HAM POST VE DERİ TESLİMLERİ *GT 117-Bölüm (3.3.5)", "9/10"},
    {"TEVKIFAT", 623, "AĞAÇ VE ORMAN ÜRÜNLERİ TESLİMİ *GT 117-Bölüm (3.3.6)", "5/10"},
    {"TEVKIFAT", 650, "DİĞERLERİ", "5/10"},

    {"IHRACKAYITLI", 701, "3065 s. KDV Kanununun 11/1-c md. Kapsamındaki İhraç Kayıtlı Satış", ""},
    {"IHRACKAYITLI", 702, "DİİB ve Geçici Kabul Rejimi Kapsamındaki Satışlar", ""},
    {"IHRACKAYITLI", 703, "4760 s. ÖTV Kanununun 8/2 Md. Kapsamındaki İhraç Kayıtlı Satış", ""},

    {"OZELMATRAH", 801, "Milli Piyango, Spor Toto vb. Oyunlar", ""},
    {"OZELMATRAH", 802, "At Yarışları ve Diğer Müşterek Bahis ve Talih Oyunları", ""},
    {"OZELMATRAH", 803, "Profesyonel Sanatçıların Yer Aldığı Gösteriler, Konserler ile Profesyonel Sporcuların Katıldığı Sportif Faaliyetler, Maçlar, Yarışlar ve Yarışmalar", ""},
    {"OZELMATRAH", 804, "Gümrük Depolarında ve Müzayede Mahallerinde Yapılan Satışlar", ""},
    {"OZELMATRAH", 805, "Altından Mamül veya Altın İçeren Ziynet Eşyaları ile Sikke Altınların Teslimi", ""},
    {"OZELMATRAH", 806, "Tütün Mamülleri ve Bazı Alkollü İçkiler", ""},
    {"OZELMATRAH", 807, "Gazete, Dergi ve Benzeri Periyodik Yayınlar", ""},
    {"OZELMATRAH", 808, "Külçe Gümüş ve Gümüşten Mamül Eşya Teslimleri", ""},
    {"OZELMATRAH", 809, "Belediyeler Tarafından Yapılan Şehir İçi Yolcu Taşımacılığında Kullanılan Biletlerin ve Kartların Bayiler Tarafından Satışı", ""},
    {"OZELMATRAH", 810, "Telefon Kartı ve Jeton Satışları", ""},
    {"OZELMATRAH", 811, "Türkiye Şoförler ve Otomobilciler Federasyonu Tarafından Araç Plakaları ile Sürücü Kurslarında Kullanılan Bir Kısım Evrakın Basımı", ""},

    {"OTV_ISTISNA", 101, "İhracat İstisnası", ""},
    {"OTV_ISTISNA", 102, "Diplomatik İstisna", ""},
    {"OTV_ISTISNA", 103, "Askeri Amaçlı İstisna", ""},
    {"OTV_ISTISNA", 104, "Petrol Arama Faaliyetlerinde Bulunanlara Yapılan Teslimler", ""},
    {"OTV_ISTISNA", 105, "Uluslararası Anlaşmadan Doğan İstisna", ""},
    {"OTV_ISTISNA", 106, "Diğer İstisnalar", ""},
    {"OTV_ISTISNA", 107, "7/a Maddesi Kapsamında Yapılan Teslimler", ""},
    {"OTV_ISTISNA", 108, "Geçici 5. Madde Kapsamında Yapılan Teslimler", ""},
    {"OTV_ISTISNA", 151, "ÖTV - İstisna Olmayan Diğer", ""},

    {"KISMI_ISTISNA", 201, "17/1 Kültür ve Eğitim Amacı Taşıyan İşlemler", ""},
    {"KISMI_ISTISNA", 202, "17/2-a Sağlık, Çevre ve Sosyal Yardım Amaçlı İşlemler", ""},
    {"KISMI_ISTISNA", 204, "17/2-c Yabancı Diplomatik Organ ve Hayır Kurumlarının Yapacakları Bağışlarla İlgili Mal ve Hizmet Alışları", ""},
    {"KISMI_ISTISNA", 205, "17/2-d Taşınmaz Kültür Varlıklarına İlişkin Teslimler ve Mimarlık Hizmetleri", ""},
    {"KISMI_ISTISNA", 206, "17/2-e Mesleki Kuruluşların İşlemleri", ""},
    {"KISMI_ISTISNA", 207, "17/3 Askeri Fabrika, Tersane ve Atölyelerin İşlemleri", ""},
    {"KISMI_ISTISNA", 208, "17/4-c Birleşme, Devir, Dönüşüm ve Bölünme İşlemleri", ""},
    {"KISMI_ISTISNA", 209, "17/4-e Banka ve Sigorta Muameleleri Vergisi Kapsamına Giren İşlemler", ""},
    {"KISMI_ISTISNA", 211, "17/4-h Zirai Amaçlı Su Teslimleri ile Köy Tüzel Kişiliklerince Yapılan İçme Suyu Teslimleri", ""},
    {"KISMI_ISTISNA", 212, "17/4-ı Serbest Bölgelerde Verilen Hizmetler", ""},
    {"KISMI_ISTISNA", 213, "17/4-j Boru Hattı ile Yapılan Petrol ve Gaz Taşımacılığı", ""},
    {"KISMI_ISTISNA", 214, "17/4-k Organize Sanayi Bölgelerindeki Arsa ve İşyeri Teslimleri ile Konut Yapı Kooperatiflerinin Üyelerine Konut Teslimleri", ""},
    {"KISMI_ISTISNA", 215, "17/4-l Varlık Yönetim Şirketlerinin İşlemleri", ""},
    {"KISMI_ISTISNA", 216, "17/4-m Tasarruf Mevduatı Sigorta Fonunun İşlemleri", ""},
    {"KISMI_ISTISNA", 217, "17/4-n Basın-Yayın ve Enformasyon Genel Müdürlüğüne Verilen Haber Hizmetleri", ""},
    {"KISMI_ISTISNA", 218, "17/4-o Gümrük Antrepoları, Geçici Depolama Yerleri, Gümrüklü Sahalar ve Vergisiz Satış Yapılan Mağazalarla İlgili Hizmetler", ""},
    {"KISMI_ISTISNA", 219, "17/4-p Hazine ve Arsa Ofisi Genel Müdürlüğünün İşlemleri", ""},
    {"KISMI_ISTISNA", 221, "Geçici 15 Konut Yapı Kooperatifleri, Belediyeler ve Sosyal Güvenlik Kuruluşlarına Verilen İnşaat Taahhüt Hizmeti", ""},
    {"KISMI_ISTISNA", 223, "Geçici 20/1 Teknoloji Geliştirme Bölgelerinde Yapılan İşlemler", ""},
    {"KISMI_ISTISNA", 225, "Geçici 23 Milli Eğitim Bakanlığına Yapılan Bilgisayar Bağışları ile İlgili Teslimler", ""},
    {"KISMI_ISTISNA", 226, "17/2-b Özel Okullar, Üniversite ve Yüksekokullar Tarafından Verilen Bedelsiz Eğitim ve Öğretim Hizmetleri", ""},
    {"KISMI_ISTISNA", 227, "17/2-b Kanunların Gösterdiği Gerek Üzerine Bedelsiz Olarak Yapılan Teslim ve Hizmetler", ""},
    {"KISMI_ISTISNA", 228, "17/2-b Kanunun (17/1) Maddesinde Sayılan Kurum ve Kuruluşlara Bedelsiz Olarak Yapılan Teslimler", ""},
    {"KISMI_ISTISNA", 229, "17/2-b Gıda Bankacılığı Faaliyetinde Bulunan Dernek ve Vakıflara Bağışlanan Gıda, Temizlik, Giyecek ve Yakacak Maddeleri", ""},
    {"KISMI_ISTISNA", 230, "17/4-g Külçe Altın, Külçe Gümüş ve Kıymetli Taşların Teslimi", ""},
    {"KISMI_ISTISNA", 231, "17/4-g Metal, Plastik, Lastik, Kauçuk, Kağıt, Cam Hurda ve Atıkların Teslimi", ""},
    {"KISMI_ISTISNA", 232, "17/4-g Döviz, Para, Damga Pulu, Değerli Kağıtlar, Hisse Senedi ve Tahvil Teslimleri", ""},
    {"KISMI_ISTISNA", 234, "17/4-ş Konut Finansmanı Amacıyla Teminat Gösterilen ve İpotek Konulan Konutların Teslimi", ""},
    {"KISMI_ISTISNA", 235, "16/1-c Transit ve Gümrük Antrepo Rejimleri ile Geçici Depolama ve Serbest Bölge Hükümlerinin Uygulandığı Malların Teslimi", ""},
    {"KISMI_ISTISNA", 236, "19/2 Usulüne Göre Yürürlüğe Girmiş Uluslararası Anlaşmalar Kapsamındaki İstisnalar (İade Hakkı Tanınmayan)", ""},
    {"KISMI_ISTISNA", 237, "17/4-t 5300 Sayılı Kanuna Göre Düzenlenen Ürün Senetlerinin İhtisas/Ticaret Borsaları Aracılığıyla İlk Teslimlerinden Sonraki Teslim", ""},
    {"KISMI_ISTISNA", 238, "17/4-u Varlıkların Varlık Kiralama Şirketlerine Devri ile Bu Varlıkların Varlık Kiralama Şirketlerince Kiralanması ve Devralınan Kuruma Devri", ""},
    {"KISMI_ISTISNA", 239, "17/4-y Taşınmazların Finansal Kiralama Şirketlerine Devri, Finansal Kiralama Şirketi Tarafından Devredene Kiralanması ve Devri", ""},
    {"KISMI_ISTISNA", 240, "17/4-z Patentli veya Faydalı Model Belgeli Buluşa İlişkin Gayri Maddi Hakların Kiralanması, Devri ve Satışı", ""},
    {"KISMI_ISTISNA", 250, "Diğerleri", ""},

    {"TAM_ISTISNA", 301, "11/1-a Mal İhracatı", ""},
    {"TAM_ISTISNA", 302, "11/1-a Hizmet İhracatı", ""},
    {"TAM_ISTISNA", 303, "11/1-a Roaming Hizmetleri", ""},
    {"TAM_ISTISNA", 304, "13/a Deniz, Hava ve Demiryolu Taşıma Araçlarının Teslimi ile İnşa, Tadil, Bakım ve Onarımları", ""},
    {"TAM_ISTISNA", 305, "13/b Deniz ve Hava Taşıma Araçları İçin Liman ve Hava Meydanlarında Yapılan Hizmetler", ""},
    {"TAM_ISTISNA", 306, "13/c Petrol Aramaları ve Petrol Boru Hatlarının İnşa ve Modernizasyonuna İlişkin Yapılan Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 307, "13/c Maden Arama, Altın, Gümüş ve Platin Madenleri İçin İşletme, Zenginleştirme ve Rafinaj Faaliyetlerine İlişkin Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 308, "13/d Teşvikli Yatırım Mallarının Teslimi", ""},
    {"TAM_ISTISNA", 309, "13/e Liman ve Hava Meydanlarının İnşası, Yenilenmesi ve Genişletilmesi", ""},
    {"TAM_ISTISNA", 310, "13/f Ulusal Güvenlik Amaçlı Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 311, "14/1 Uluslararası Taşımacılık", ""},
    {"TAM_ISTISNA", 312, "15/a Diplomatik Organ ve Misyonlara Yapılan Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 313, "15/b Uluslararası Kuruluşlara Yapılan Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 314, "19/2 Usulüne Göre Yürürlüğe Girmiş Uluslararası Anlaşmalar Kapsamındaki İstisnalar", ""},
    {"TAM_ISTISNA", 315, "14/3 İhraç Konusu Eşyayı Taşıyan Kamyon, Çekici ve Yarı Römorklara Yapılan Motorin Teslimleri", ""},
    {"TAM_ISTISNA", 316, "11/1-a Serbest Bölgelerdeki Müşteriler İçin Yapılan Fason Hizmetler", ""},
    {"TAM_ISTISNA", 317, "17/4-s Engellilerin Eğitimleri, Meslekleri ve Günlük Yaşamlarına İlişkin Araç-Gereç ve Bilgisayar Programları", ""},
    {"TAM_ISTISNA", 318, "Geçici 29 3996 Sayılı Kanuna Göre Yap-İşlet-Devret Modeli Çerçevesinde Gerçekleştirilecek Projeler, 3359 Sayılı Kanuna Göre Kiralama Karşılığı Yaptırılan Sağlık Tesislerine İlişkin Projeler ve 652 Sayılı Kanun Hükmünde Kararnameye Göre Kiralama Karşılığı Yaptırılan Eğitim Öğretim Tesislerine İlişkin Projelere İlişkin Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 319, "13/g Başbakanlık Merkez Teşkilatına Yapılan Araç Teslimleri", ""},
    {"TAM_ISTISNA", 320, "Geçici 16 (6111 Sayılı K.) İSMEP Kapsamında İstanbul İl Özel İdaresine Bağlı Olarak Faaliyet Gösteren İstanbul Proje Koordinasyon Birimine Yapılacak Teslim ve Hizmetler", ""},
    {"TAM_ISTISNA", 321, "Geçici 26 Birleşmiş Milletler (BM) ile Kuzey Atlantik Antlaşması Teşkilatı (NATO) Temsilcilikleri ve Bu Teşkilatlara Bağlı Program, Fon ve Özel İhtisas Kuruluşları ile İktisadi İşbirliği ve Kalkınma Teşkilatına (OECD) Resmi Kullanımları İçin Yapılacak Mal Teslimi ve Hizmet İfaları, Bunların Sosyal ve Ekonomik Yardım Amacıyla Bedelsiz Olarak Yapacakları Mal Teslimi ve Hizmet İfaları ile İlgili Bunlara Yapılan Mal Teslimi ve Hizmet İfaları", ""},
    {"TAM_ISTISNA", 322, "11/1-a Türkiye'de İkamet Etmeyenlere Özel Fatura ile Yapılan Teslimler (Bavul Ticareti)", ""},
    {"TAM_ISTISNA", 323, "13/ğ 5300 Sayılı Kanuna Göre Düzenlenen Ürün Senetlerinin İhtisas/Ticaret Borsaları Aracılığıyla İlk Teslimi", ""},
    {"TAM_ISTISNA", 350, "Diğerleri", ""},
    {"TAM_ISTISNA", 351, "KDV -İstisna Olmayan Diğer", ""},
};

// Converts the table row by row and keeps its order. all() calls it once and keeps the result, so
// the strings are decoded a single time; a second caller would get a separate list of its own.
QList<Code> build()
{
    QList<Code> out;
    out.reserve(int(std::size(kRows)));
    // The values go into Code in the order the struct declares them: category, code, text, ratio.
    // Three of these are QString, so a swapped text and ratio would still compile and only show up
    // in the data.
    for (const Row &r : kRows)
        out.append(Code{QString::fromUtf8(r.category), r.code, QString::fromUtf8(r.text), QString::fromUtf8(r.ratio)});
    return out;
}

} // namespace

// Returns a reference to the one shared list, not a copy. It stays valid until static objects are
// destroyed at program exit, so a caller may iterate over it directly; being const, it cannot be
// sorted or extended in place.
const QList<Code> &all()
{
    // A function-local static is built when control first reaches it, so the table is not
    // converted until somebody asks for a code. C++ lets one thread do the building while others
    // wait, so two first calls at once still give one list.
    static const QList<Code> codes = build();
    return codes;
}

// Walks the list from the top and returns a copy of the first row with this code. A binary search
// would not work: the table starts with 601, goes up to 811 and then continues with 101. For 603
// the loop stops at the third row; for 203, which no row holds, it runs to the end.
std::optional<Code> find(int code)
{
    for (const Code &c : all())
        if (c.code == code)
            return c;
    // An absent code is a normal answer and not an error, for instance 0, the default of
    // Code::code. Callers have to test the optional before they read it.
    return std::nullopt;
}

// Copies the rows whose category equals the argument and leaves them in table order, which inside
// a category is ascending by code. "IHRACKAYITLI" gives 701, 702 and 703. Changing the returned
// list does not touch the shared one.
QList<Code> ofCategory(const QString &category)
{
    QList<Code> out;
    // The loop does not stop where a block of equal categories ends. A row added further down
    // would still be found, but would come after the others whatever its code.
    for (const Code &c : all())
        if (c.category == category)
            out.append(c);
    return out;
}

} // namespace ExemptionCodes
