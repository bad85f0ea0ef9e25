-- The demo company's periodic maintenance: the safety checklist the technicians fill, a visit to
-- every maintained lift in each month of the year with its fee line and its filled checklist, a few
-- defects found and set right a month or two later, and December still under way. The server's
-- triggers mark the months in tesis_bakimay.

-- --- checklist definitions --------------------------------------------------------------------------
INSERT INTO `bakimkriter_grup` (`Id`, `Adi`, `Kat_Kontrol`, `SiraNo`) VALUES
  (1, 'Makine Dairesi', 0, 1),
  (2, 'Kuyu ve Kuyu Dibi', 0, 2),
  (3, 'Kabin', 0, 3),
  (4, 'Kat Kapıları', 1, 4)
GO
INSERT INTO `bakimkriter_kriter` (`Id`, `Ust_Id`, `Adi`, `Ay`, `Bakim_Grubu`, `GuvenlikSinifi`, `Std_No`, `Std_Aciklama`, `SiraNo`) VALUES
  (1, 1, 'Makine dairesi aydınlatması ve erişimi', 1, 'M', 3, '5.2.1.4', 'Makine dairesine güvenli erişim ve aydınlatma', 1),
  (2, 1, 'Fren sistemi ve fren balataları', 1, 'M', 1, '5.9.2.2', 'Elektromekanik fren', 2),
  (3, 1, 'Hız regülatörü ve halatı', 3, 'M', 1, '5.6.2.2', 'Hız regülatörü', 3),
  (4, 1, 'Hidrolik ünite yağ seviyesi ve kaçak', 1, 'M', 2, '5.9.3', 'Hidrolik tahrik sistemi', 4),
  (5, 1, 'Kumanda panosu ve topraklama', 6, 'M', 2, '5.10.1', 'Elektrik tesisatı ve topraklama', 5),
  (6, 2, 'Kuyu dibi temizliği ve su', 1, 'K', 3, '5.2.2', 'Kuyu dibi', 1),
  (7, 2, 'Tamponlar', 3, 'K', 2, '5.8', 'Tamponlar', 2),
  (8, 2, 'Kuyu dibi stop butonu', 1, 'K', 1, '5.2.1.5', 'Kuyu dibinde durdurma tertibatı', 3),
  (9, 2, 'Askı halatları ve bağlantıları', 4, 'K', 1, '5.5.2', 'Askı elemanları', 4),
  (10, 3, 'Kabin aydınlatması ve acil aydınlatma', 1, 'Ü', 3, '5.4.10', 'Kabin aydınlatması', 1),
  (11, 3, 'Alarm butonu ve iki yönlü iletişim', 1, 'Ü', 1, '5.12.3', 'Acil alarm tertibatı', 2),
  (12, 3, 'Kabin kapısı fotosel ve kenar emniyeti', 1, 'Ü', 2, '5.3.6.2', 'Kapı koruma tertibatı', 3),
  (13, 3, 'Paraşüt fren testi', 12, 'Ü', 1, '5.6.2.1', 'Paraşüt tertibatı', 4),
  (14, 4, 'Kat kapısı kilidi', 1, 'Ü', 1, '5.3.9.1', 'Kat kapısı kilitleme', 1),
  (15, 4, 'Kat butonu ve gösterge', 1, 'Ü', 3, '5.12.1', 'Kat kumanda tertibatı', 2)
GO
-- Every criterion applies to every type, except the hydraulic unit (hydraulic lifts only) and the
-- brake and the ropes (not on hydraulic lifts).
INSERT INTO `bakimkriter_kriter_tip` (`KriterId`, `AsansorTipi`)
SELECT k.`Id`, c.`KodId`
  FROM `bakimkriter_kriter` k JOIN `kodlar` c ON c.`KodTipi` = 9
 WHERE IF(k.`Id` = 4, c.`KodAciklama` = 'Hidrolik', IF(k.`Id` IN (2, 9), c.`KodAciklama` <> 'Hidrolik', 1))
GO
INSERT INTO `bakimkriter_standart` (`Kriter_Id`, `Standart`, `Std_No`, `Std_Aciklama`)
SELECT k.`Id`, c.`KodAciklama`, k.`Std_No`, k.`Std_Aciklama` FROM `bakimkriter_kriter` k JOIN `kodlar` c ON c.`KodTipi` = 22
 WHERE c.`KodAciklama` = 'TS EN 81-20'
GO
INSERT INTO `bakimkriter_sebep` (`Ust_Id`, `Adi`, `Risk_Faktoru`, `SiraNo`)
SELECT r.`Kriter`, r.`Adi`, r.`Risk`, r.`Sira`
  FROM (SELECT 1 AS `Kriter`, 'Aydınlatma yetersiz' AS `Adi`, 'Düşme, yaralanma' AS `Risk`, 1 AS `Sira`
        UNION ALL SELECT 1, 'Kapı kilitli değil', 'Yetkisiz erişim', 2
        UNION ALL SELECT 2, 'Balatalar aşınmış', 'Kabinin kaçırması', 1
        UNION ALL SELECT 2, 'Fren boşluğu ayarsız', 'Kabinin kaçırması', 2
        UNION ALL SELECT 3, 'Regülatör halatı aşınmış', 'Paraşütün çalışmaması', 1
        UNION ALL SELECT 4, 'Yağ kaçağı var', 'Kabinin çökmesi', 1
        UNION ALL SELECT 4, 'Yağ seviyesi düşük', 'Kabinin çökmesi', 2
        UNION ALL SELECT 5, 'Topraklama eksik', 'Elektrik çarpması', 1
        UNION ALL SELECT 6, 'Kuyu dibinde su var', 'Elektrik çarpması', 1
        UNION ALL SELECT 6, 'Kuyu dibi kirli', 'Yangın', 2
        UNION ALL SELECT 7, 'Tampon hasarlı', 'Sert çarpma', 1
        UNION ALL SELECT 8, 'Stop butonu çalışmıyor', 'Ezilme', 1
        UNION ALL SELECT 9, 'Halatta tel kopuğu', 'Halat kopması', 1
        UNION ALL SELECT 10, 'Acil aydınlatma çalışmıyor', 'Panik', 1
        UNION ALL SELECT 11, 'Alarm çalışmıyor', 'Mahsur kalma', 1
        UNION ALL SELECT 11, 'İletişim cihazı arızalı', 'Mahsur kalma', 2
        UNION ALL SELECT 12, 'Fotosel arızalı', 'Kapı sıkıştırması', 1
        UNION ALL SELECT 13, 'Paraşüt testi yapılamadı', 'Serbest düşme', 1
        UNION ALL SELECT 14, 'Kilit kontağı ayarsız', 'Açık kapıyla hareket', 1
        UNION ALL SELECT 14, 'Kilit dili aşınmış', 'Açık kapıyla hareket', 2
        UNION ALL SELECT 15, 'Buton kırık', 'Kullanılamama', 1) r
GO

-- A few lifts came under contract in May of this year: January to April are not due for them.
UPDATE `tesis` t JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
   SET t.`SBaslama` = MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL 4 MONTH
 WHERE t.`DurumBakim` = 1 AND MOD(t.`TesisId`, 25) = 0
GO

INSERT IGNORE INTO `sonuc` (`SonucId`, `Tipi`, `GrupId`, `Sonuc`, `Durum`, `YerBelirt`) VALUES
  (7, 0, 0, 'Bakım Yapıldı', 0, 0)
GO

-- --- the visits ----------------------------------------------------------------------------------------
-- One visit a month to every maintained lift by its maintenance technician, from January to this
-- month; of this month only the lifts whose day has come. Voucher numbers from 5001 on.
CREATE TEMPORARY TABLE `demo_bakim` AS
SELECT t.`TesisId`, t.`BakimPerId` AS `PerId`, t.`Durak`, t.`TipId`, m.`Ay`,
       MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL (m.`Ay` - 1) MONTH + INTERVAL MOD(t.`TesisId` * 7, 26) DAY AS `Tarih`,
       MAKETIME(9 + MOD(t.`TesisId`, 8), MOD(t.`TesisId` * 13, 60), 0) AS `Saat`
  FROM `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
  JOIN (SELECT 1 AS `Ay` UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6
        UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10 UNION ALL SELECT 11
        UNION ALL SELECT 12) m ON m.`Ay` <= MONTH(CURDATE())
 WHERE t.`DurumBakim` = 1 AND t.`SFesih` >= CURDATE() AND t.`BakimPerId` > 0
   AND (YEAR(t.`SBaslama`) < YEAR(CURDATE()) OR m.`Ay` >= MONTH(t.`SBaslama`))
GO
DELETE FROM `demo_bakim` WHERE `Tarih` >= CURDATE()
GO
INSERT INTO `arzbkm` (`KayitTipi`, `FisNo`, `Tarih`, `TesisId`, `PerId`, `GidisSaat`, `GelisSaat`, `SonucId`, `SonucAck`,
                      `BakimAy`, `Aciklama`, `FisTeslimAlan`)
SELECT 1, CAST(5000 + ROW_NUMBER() OVER (ORDER BY b.`Tarih`, b.`TesisId`) AS CHAR), b.`Tarih`, b.`TesisId`, b.`PerId`,
       TIMESTAMP(b.`Tarih`, b.`Saat`), TIMESTAMP(b.`Tarih`, b.`Saat`) + INTERVAL (35 + MOD(b.`TesisId` * 11 + b.`Ay`, 40)) MINUTE,
       7, 'Periyodik bakım yapıldı', b.`Ay`,
       ELT(1 + MOD(b.`TesisId` + b.`Ay`, 4), 'Kabin ve kapılar kontrol edildi.', 'Makine dairesi temizlendi.',
           'Yağlama yapıldı.', ''),
       IF(MOD(b.`TesisId`, 3) = 0, 'Bina yöneticisi', NULL)
  FROM `demo_bakim` b
 ORDER BY b.`Tarih`, b.`TesisId`
GO
-- The signed forms of the visits more than a week ago.
INSERT INTO `arzbkm_form_teslim` (`ArzBkmId`, `TeslimTarihi`, `TesisId`, `BakimAy`)
SELECT a.`ArzBkmId`, a.`GelisSaat` + INTERVAL 2 DAY, a.`TesisId`, a.`BakimAy`
  FROM `arzbkm` a WHERE a.`KayitTipi` = 1 AND a.`Tarih` < CURDATE() - INTERVAL 7 DAY AND MOD(a.`TesisId`, 4) <> 1
GO
-- The fee line of each visit (the maintenance item of the settings), at the site's fee.
INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `KayitTipi`, `Tarih`, `BakimAy`, `StokId`, `StokKodu`, `StokAdi`,
                            `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKur`, `Adet`, `Kdv`, `Aciklama`)
SELECT a.`ArzBkmId`, a.`TesisId`, 0, a.`Tarih`, a.`BakimAy`, 3, 'BKM', CONCAT(arzbkm_ay_adi(a.`BakimAy`), ' Bakım Ücreti'), 'AD',
       t.`BakimUcret`, 'TL', 1, 1, 20, CONCAT(a.`FisNo`, ' Nolu Bakım Fişi')
  FROM `arzbkm` a JOIN `tesis` t ON t.`TesisId` = a.`TesisId`
 WHERE a.`KayitTipi` = 1 AND t.`DovizId` <= 1
GO
UPDATE `arzbkm` a
  JOIN (SELECT `ArzBkmId`, GROUP_CONCAT(TRIM(`StokAdi`) ORDER BY `AbDetayId` SEPARATOR ' + ') AS `Ozet`
          FROM `arzbkm_detay` GROUP BY `ArzBkmId`) o ON o.`ArzBkmId` = a.`ArzBkmId`
   SET a.`SonucAck` = o.`Ozet`
 WHERE a.`KayitTipi` = 1
GO

-- --- the filled checklists --------------------------------------------------------------------------
-- Each visit stores the month's applicable criteria (and every stop of the floor checks). Now and
-- then a defect is found; it stays nonconforming, first found on that visit, until it is set right
-- two months later.
CREATE TEMPORARY TABLE `demo_durak` (`Kat` INT NOT NULL PRIMARY KEY)
GO
INSERT INTO `demo_durak` (`Kat`) VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9), (10), (11), (12), (13), (14), (15)
GO
CREATE TEMPORARY TABLE `demo_kontrol` AS
SELECT a.`ArzBkmId`, a.`TesisId`, k.`Id` AS `KontrolId`, d.`Kat`, YEAR(a.`Tarih`) AS `Yil`, a.`BakimAy` AS `Ay`
  FROM `arzbkm` a
  JOIN `tesis` t ON t.`TesisId` = a.`TesisId`
  JOIN `bakimkriter_kriter` k ON MOD(a.`BakimAy`, k.`Ay`) = 0
  JOIN `bakimkriter_grup` g ON g.`Id` = k.`Ust_Id`
  JOIN `bakimkriter_kriter_tip` kt ON kt.`KriterId` = k.`Id` AND kt.`AsansorTipi` = t.`TipId`
  JOIN `demo_durak` d ON IF(g.`Kat_Kontrol` = 1, d.`Kat` BETWEEN 1 AND t.`Durak`, d.`Kat` = 0)
 WHERE a.`KayitTipi` = 1
GO
-- A defect is found in a month whose hash hits; it lasts that month and the next (monthly criteria).
CREATE TEMPORARY TABLE `demo_kusur` AS
SELECT c.`TesisId`, c.`KontrolId`, c.`Kat`, c.`Ay`, c.`ArzBkmId`
  FROM `demo_kontrol` c
 WHERE MOD(c.`TesisId` * 31 + c.`KontrolId` * 17 + c.`Kat` * 7 + c.`Ay` * 13, 97) = 0 AND c.`Ay` < 11
GO
INSERT INTO `bakimkriter_kontrol` (`ArzBkmId`, `TesisId`, `KontrolId`, `Kat`, `Yil`, `Ay`, `Sonuc`, `Diger`, `IlkArzBkmId`,
                                   `SebepIdList`, `SebepAckList`)
SELECT c.`ArzBkmId`, c.`TesisId`, c.`KontrolId`, c.`Kat`, c.`Yil`, c.`Ay`, IF(f.`ArzBkmId` IS NULL, 0, 1), '',
       IFNULL(f.`ArzBkmId`, 0), IF(f.`ArzBkmId` IS NULL, NULL, CAST(s.`Id` AS CHAR)), IF(f.`ArzBkmId` IS NULL, NULL, s.`Adi`)
  FROM `demo_kontrol` c
  LEFT JOIN `demo_kusur` f ON f.`TesisId` = c.`TesisId` AND f.`KontrolId` = c.`KontrolId` AND f.`Kat` = c.`Kat`
                          AND c.`Ay` BETWEEN f.`Ay` AND f.`Ay` + 1
  LEFT JOIN (SELECT `Ust_Id`, MIN(`Id`) AS `Id`, MIN(`Adi`) AS `Adi` FROM `bakimkriter_sebep` GROUP BY `Ust_Id`) s
    ON s.`Ust_Id` = c.`KontrolId`
GO

-- Maintenance vouchers are numbered by the program after the demo's numbers; the fee is added by
-- itself; a visit closed without its checklist is questioned. The maintenance form prints the
-- record, its lines and its checklist as tables until the firm designs its own form.
UPDATE #MERKEZ#.`ayarlar`
   SET `OtoBakimFisNo` = 1, `OtoBakimEkle` = 1, `TeknikEksiklik` = 1,
       `SonBakimFisNo` = GREATEST(`SonBakimFisNo`,
                                  (SELECT IFNULL(MAX(CAST(`FisNo` AS UNSIGNED)), 0) + 1 FROM `arzbkm` WHERE `KayitTipi` = 1))
GO
INSERT IGNORE INTO #MERKEZ#.`raporlar` (`RaporAdi`, `RaporTipi`, `Rapor`) VALUES ('Bakım Formu', 40, '')
GO

CALL `tesis_bakimay_yenile`(YEAR(CURDATE()))
GO
