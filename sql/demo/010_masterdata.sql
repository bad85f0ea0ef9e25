-- Sample records of the demo company: code lists, staff, the address hierarchy of region codes,
-- regions with their route order and two foreign currencies. Run by vinkoral-setup --demo-data
-- only into a company database it has just created.

INSERT IGNORE INTO `kodlar` (`KodTipi`, `KodAciklama`) VALUES
  (1, 'İstanbul'), (1, 'Ankara'), (1, 'İzmir'),
  (2, 'Kadıköy'), (2, 'Üsküdar'), (2, 'Beşiktaş'), (2, 'Çankaya'), (2, 'Karşıyaka'),
  (3, 'Caferağa'), (3, 'Moda'), (3, 'Levent'), (3, 'Kızılay'),
  (4, 'Bağdat Caddesi'), (4, 'Moda Caddesi'), (4, 'Büyükdere Caddesi'),
  (7, 'Türkiye'),
  (8, 'Otis'), (8, 'Kone'), (8, 'Schindler'), (8, 'Mitsubishi'), (8, 'Yerli Montaj'),
  (9, 'Elektrikli'), (9, 'Hidrolik'), (9, 'Makine Dairesiz'),
  (10, 'İnsan Asansörü'), (10, 'Yük Asansörü'), (10, 'Sedye Asansörü'),
  (11, 'Kapı'), (11, 'Motor ve Makine'), (11, 'Kumanda'),
  (12, 'A Grubu'), (12, 'B Grubu'),
  (17, 'Yedek Parça'), (17, 'Hizmet'),
  (18, 'Adet'), (18, 'Metre'), (18, 'Saat'),
  (19, 'İlkokul'), (19, 'Lise'), (19, 'Üniversite'),
  (20, 'Ehliyet'), (20, 'Mesleki Yeterlilik Belgesi'),
  (22, 'TS EN 81-20'), (22, 'TS EN 81-1'),
  (25, 'Konut'), (25, 'İş Merkezi'), (25, 'Hastane'), (25, 'Alışveriş Merkezi'),
  (30, 'Nakit Tahsilat'), (30, 'Havale'),
  (31, 'Ziraat Bankası'), (31, 'İş Bankası'),
  (41, 'Teklif'), (41, 'Sözleşme İmzalandı'), (41, 'İptal'),
  (42, 'Aylık'), (42, 'İki Aylık'),
  (50, 'Teknik'), (50, 'Muhasebe'), (50, 'Yönetim'),
  (60, 'Yakıt'), (60, 'Bakım Onarım')
GO

-- Fault names under their groups.
INSERT IGNORE INTO `kodlar` (`UstId`, `KodTipi`, `KodAciklama`)
SELECT g.`KodId`, 16, f.`Ad`
  FROM `kodlar` g
  JOIN (SELECT 'Kapı' AS `Grup`, 'Kapı kilidi kontak vermiyor' AS `Ad`
        UNION ALL SELECT 'Kapı', 'Kabin kapısı kapanmıyor'
        UNION ALL SELECT 'Motor ve Makine', 'Motor aşırı ısınıyor'
        UNION ALL SELECT 'Motor ve Makine', 'Halat aşınması'
        UNION ALL SELECT 'Kumanda', 'Kumanda kartı arızası'
        UNION ALL SELECT 'Kumanda', 'Kat butonu çalışmıyor') f ON f.`Grup` = g.`KodAciklama`
 WHERE g.`KodTipi` = 11
GO

INSERT IGNORE INTO `doviz` (`DovizId`, `DovizTipi`, `KisaAdi`, `DovizAdi`) VALUES
  (2, '$', 'USD', 'Amerikan Doları'),
  (3, '€', 'EUR', 'Euro'),
  (4, '£', 'GBP', 'İngiliz Sterlini')
GO

INSERT IGNORE INTO `personel` (`PerId`, `AdiSoyadi`, `Unvani`, `Telefon1`, `IseGiris`, `GorevIdari`, `GorevBakim`, `GorevAriza`, `GunlukBakim`) VALUES
  (1, 'Ahmet Yılmaz', 'Bakım Teknisyeni', '0532 000 00 01', '2019-03-01', -1, 1, -1, 12),
  (2, 'Mehmet Demir', 'Bakım ve Arıza Teknisyeni', '0532 000 00 02', '2020-06-15', -1, 1, 1, 10),
  (3, 'Hasan Çelik', 'Arıza Teknisyeni', '0532 000 00 03', '2021-01-04', -1, -1, 1, 0),
  (4, 'Ayşe Kaya', 'Ofis Sorumlusu', '0216 000 00 04', '2018-09-10', 1, -1, -1, 0)
GO

INSERT IGNORE INTO `prm_ulke` (`Id`, `UstId`, `Tipi`, `Kodu`, `KisaAd`, `Adi`) VALUES
  (1, 0, 1, 'TR', 'TR', 'Türkiye'),
  (2, 1, 2, '34', 'İST', 'İstanbul'),
  (3, 2, 3, 'KDK', 'KDK', 'Kadıköy'),
  (4, 3, 4, '01', 'MOD', 'Moda'),
  (5, 3, 4, '02', 'CAF', 'Caferağa'),
  (6, 2, 3, 'BSK', 'BŞK', 'Beşiktaş'),
  (7, 6, 4, '01', 'LEV', 'Levent')
GO

INSERT IGNORE INTO `bolge` (`BolgeId`, `BolgeKodu`, `BolgeAdi`, `Aciklama`, `Oncelik`, `BakimPerId`, `ArizaPerId`) VALUES
  (1, 'TR34KDK01A', 'Moda', 'Türkiye / İstanbul / Kadıköy / Moda', 1, 1, 3),
  (2, 'TR34KDK02A', 'Caferağa', 'Türkiye / İstanbul / Kadıköy / Caferağa', 2, 1, 3),
  (3, 'TR34BSK01A', 'Levent', 'Türkiye / İstanbul / Beşiktaş / Levent', 1, 2, 2),
  (4, 'ANK01', 'Çankaya', 'Ankara merkez', 2, 2, 2)
GO

-- A stored free report and a web report, so the report tools have something to run.
INSERT IGNORE INTO `tool_serbestrapor` (`RaporId`, `RaporAdi`, `RaporAck`, `RaporSQL`) VALUES
  (1, 'Bölgeler ve Personel', 'Her bölgenin bakım ve arıza personeli',
   'SELECT b.BolgeKodu AS `Bölge Kodu`, b.BolgeAdi AS `Bölge Adı`, bp.AdiSoyadi AS `Bakım Personeli`, ap.AdiSoyadi AS `Arıza Personeli`\nFROM bolge b\nLEFT JOIN personel bp ON bp.PerId = b.BakimPerId\nLEFT JOIN personel ap ON ap.PerId = b.ArizaPerId\nORDER BY b.BolgeKodu')
GO

INSERT IGNORE INTO `tool_serbestrapor_php` (`RaporId`, `RaporAdi`, `RaporAck`, `PHPAdi`, `Tip`) VALUES
  (1, 'Bakım Haritası', 'Bölgelere göre bakım yapılacak tesisler', 'bakimharitasi', 'E')
GO
