-- The demo company's lifts: more blocks under the sites of the maintenance customers, so the firm
-- looks after a few hundred lifts over its regions, then the technical data, inspection labels,
-- positions, fees, maintenance months, registration numbers and barcodes of every site, special
-- fees for some, and the technical feature definitions with the values of a few sites.

-- Four further blocks (D to G) beside each block the customers already have.
INSERT INTO `tesis` (`CariId`, `TesisKodu`, `TesisAdi`, `BolgeId`, `Adres`, `CaddeId`, `MahalleId`, `IlceId`, `IlId`,
                     `UlkeId`, `TipId`, `Durak`, `Daire`, `DovizId`, `BakimAyList`, `BakimUcret`, `BakimPerId`,
                     `ArizaPerId`, `DurumBakim`, `DurumAriza`, `SFesih`, `SBaslama`, `SBitis`, `GarantiTarih`,
                     `KontrolTarih`, `YetkiliAdi`, `YCep`)
SELECT t.`CariId`, CONCAT(t.`TesisKodu`, '-', b.`Harf`), CONCAT(TRIM(SUBSTRING_INDEX(t.`TesisAdi`, ' - ', 1)), ' - ', b.`Harf`, ' BLOK'),
       1 + MOD(t.`TesisId` + b.`Sira`, 4), t.`Adres`, t.`CaddeId`, t.`MahalleId`, t.`IlceId`, t.`IlId`, t.`UlkeId`, t.`TipId`,
       4 + MOD(t.`TesisId` * 3 + b.`Sira`, 12), 8 + MOD(t.`TesisId` * 7 + b.`Sira` * 5, 40), t.`DovizId`, t.`BakimAyList`,
       750 + 250 * MOD(t.`TesisId` + b.`Sira` * 3, 8), IF(MOD(t.`TesisId` + b.`Sira`, 2) = 0, 1, 2), 3, t.`DurumBakim`, 1,
       t.`SFesih`, t.`SBaslama`, t.`SBitis`, '0000-00-00', '0000-00-00', t.`YetkiliAdi`, t.`YCep`
  FROM `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
  JOIN (SELECT 'D' AS `Harf`, 1 AS `Sira` UNION ALL SELECT 'E', 2 UNION ALL SELECT 'F', 3 UNION ALL SELECT 'G', 4) b
 WHERE t.`TesisKodu` LIKE 'C%'
GO

-- Technical data, labels and positions, spread over the sites by their ids.
UPDATE `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
   SET t.`SicilNo` = CONCAT('TS-', LPAD(t.`TesisId`, 5, '0')),
       t.`KimlikNo` = CONCAT('34-ASN-', LPAD(t.`TesisId` * 13, 6, '0')),
       t.`Sinif` = (SELECT k.`KodId` FROM `kodlar` k WHERE k.`KodTipi` = 10 ORDER BY k.`KodId` LIMIT 1 OFFSET 0)
                   + IF(MOD(t.`TesisId`, 9) = 0, 1, 0),
       t.`MarkaId` = (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 8) + MOD(t.`TesisId`, 5),
       t.`TesisTipId` = (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 25) + MOD(t.`TesisId`, 4),
       t.`Kapasite` = ELT(1 + MOD(t.`TesisId`, 4), 320, 480, 630, 1000),
       t.`Hiz` = ELT(1 + MOD(t.`TesisId`, 3), 1.0, 1.6, 0.63),
       t.`MontajYili` = 1995 + MOD(t.`TesisId` * 7, 30),
       t.`Standart` = IF(MOD(t.`TesisId`, 3) = 0, 'TS EN 81-1', 'TS EN 81-20'),
       t.`CE` = IF(MOD(t.`TesisId`, 3) = 0, 0, 1),
       t.`NoBody` = IF(MOD(t.`TesisId`, 3) = 0, '', '2195'),
       t.`NoBodyFirma` = IF(MOD(t.`TesisId`, 3) = 0, '', 'Asansör Belgelendirme A.Ş.'),
       t.`SeriNo` = CONCAT('SN', 20000 + t.`TesisId`),
       t.`Anahtar` = MOD(t.`TesisId`, 2),
       t.`ServisUcret` = 400 + 50 * MOD(t.`TesisId`, 5),
       t.`SozlesmeNo` = CONCAT('BS-2025-', LPAD(t.`TesisId`, 4, '0')),
       t.`KontrolRenk` = ELT(1 + MOD(t.`TesisId`, 6), 1, 1, 2, 3, 4, 0),
       t.`KontrolTarih` = IF(MOD(t.`TesisId`, 6) = 5, '0000-00-00',
                             CURRENT_DATE - INTERVAL (20 + MOD(t.`TesisId` * 37, 340)) DAY),
       t.`Garanti` = IF(MOD(t.`TesisId`, 7) = 0, 1, 0),
       t.`GarantiTarih` = IF(MOD(t.`TesisId`, 7) = 0, CURRENT_DATE + INTERVAL MOD(t.`TesisId`, 20) MONTH, '0000-00-00'),
       t.`Latitude` = IF(MOD(t.`TesisId`, 4) = 0, 0, IF(t.`IlId` = (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 1),
                         40.98 + MOD(t.`TesisId` * 17, 100) / 1000, 39.90 + MOD(t.`TesisId` * 17, 100) / 1000)),
       t.`Longitude` = IF(MOD(t.`TesisId`, 4) = 0, 0, IF(t.`IlId` = (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 1),
                          29.02 + MOD(t.`TesisId` * 29, 100) / 1000, 32.85 + MOD(t.`TesisId` * 29, 100) / 1000)),
       t.`BakimAyList` = IF(MOD(t.`TesisId`, 10) = 0, '01=1|02=0|03=1|04=0|05=1|06=0|07=1|08=0|09=1|10=0|11=1|12=0',
                            t.`BakimAyList`),
       t.`DurakList` = IF(MOD(t.`TesisId`, 5) = 0 AND t.`Durak` >= 4, 'Otopark|Zemin|1. Kat|2. Kat', t.`DurakList`)
GO
-- Special fees for this year and next on some sites.
INSERT INTO `tesis_bakimucret` (`TesisId`, `BaslamaTarihi`, `BitisTarihi`, `Ucret`, `Aciklama`)
SELECT t.`TesisId`, MAKEDATE(YEAR(CURRENT_DATE), 1), LAST_DAY(MAKEDATE(YEAR(CURRENT_DATE), 1) + INTERVAL 5 MONTH),
       t.`BakimUcret` * 1.25, 'Yılın ilk yarısı: revizyon sonrası artış'
  FROM `tesis` t JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
 WHERE MOD(t.`TesisId`, 8) = 0
GO

-- Barcodes: the general one for every maintenance site, the door and machine-room ones for some.
INSERT IGNORE INTO `tesis_barkod` (`TesisId`, `BarkodTipi`, `BarkodNo`, `Aciklama`)
SELECT t.`TesisId`, k.`Tip`, CONCAT('T-', t.`TesisId`, '-', k.`Harf`), CONCAT(t.`TesisAdi`, ' - ', k.`Ad`)
  FROM `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
  JOIN (SELECT 0 AS `Tip`, 'G' AS `Harf`, 'Genel' AS `Ad`
        UNION ALL SELECT 1, 'U', 'Kabin ve Durak Kapıları'
        UNION ALL SELECT 3, 'M', 'Makina Dairesi') k
 WHERE k.`Tip` = 0 OR MOD(t.`TesisId`, 3) = 0
GO

-- Technical feature definitions: groups with criteria for the elevator types, brands and models.
INSERT INTO `tesis_ozellik_grup` (`GrupId`, `GrupAdi`, `Sira`) VALUES
  (1, 'Makine ve Tahrik', 1), (2, 'Kapılar', 2), (3, 'Kumanda', 3), (4, 'Güvenlik Komponentleri', 4)
GO
INSERT INTO `tesis_ozellik_kriter` (`KriterId`, `GrupId`, `KriterAdi`, `CE`, `DegerlerList`, `Sira`) VALUES
  (1, 1, 'Makine', 0, '', 1), (2, 1, 'Motor Gücü', 0, '5,5 kW|7,5 kW|11 kW', 2), (3, 1, 'Hidrolik Ünite', 0, '', 3),
  (4, 2, 'Kabin Kapısı', 0, 'Otomatik|Yarı Otomatik', 1), (5, 2, 'Kat Kapısı', 0, 'Otomatik|Yarı Otomatik|Manuel', 2),
  (6, 3, 'Kumanda Kartı', 0, '', 1), (7, 3, 'Kumanda Tipi', 0, 'Toplamalı|Çift Toplamalı|Grup', 2),
  (8, 4, 'Paraşüt Fren', 1, '', 1), (9, 4, 'Hız Regülatörü', 1, '', 2), (10, 4, 'Kapı Kilidi', 1, '', 3)
GO
INSERT INTO `tesis_ozellik_kritertip` (`KriterId`, `AsansorTipi`)
SELECT c.`KriterId`, k.`KodId`
  FROM `tesis_ozellik_kriter` c
  JOIN `kodlar` k ON k.`KodTipi` = 9
 WHERE (c.`KriterId` = 3) = (k.`KodAciklama` = 'Hidrolik') OR c.`KriterId` NOT IN (1, 2, 3)
GO
INSERT INTO `tesis_ozellik_marka` (`MarkaId`, `GrupId`, `MarkaAdi`, `Sira`) VALUES
  (1, 1, 'Ziehl-Abegg', 1), (2, 1, 'Montanari', 2), (3, 2, 'Fermator', 1), (4, 2, 'Wittur', 2),
  (5, 3, 'Arkel', 1), (6, 3, 'Beta', 2), (7, 4, 'Wittur', 1), (8, 4, 'Dynatech', 2)
GO
INSERT INTO `tesis_ozellik_model` (`ModelId`, `MarkaId`, `ModelAdi`, `Sira`) VALUES
  (1, 1, 'ZAtop SM200', 1), (2, 1, 'ZAtop SM160', 2), (3, 2, 'MGX 25', 1), (4, 3, 'VVVF-4', 1), (5, 4, 'Midi Supra', 1),
  (6, 5, 'ARL-500', 1), (7, 6, 'B-300', 1), (8, 7, 'GK 02', 1), (9, 8, 'DYN 250', 1)
GO
INSERT INTO `tesis_ozellik_detay` (`TesisId`, `KriterId`, `MarkaId`, `ModelId`, `Detay`, `SeriNo`, `SertifikaNo`, `IzlemeNo`)
SELECT t.`TesisId`, d.`KriterId`, d.`MarkaId`, d.`ModelId`, d.`Detay`, IF(d.`CE`, CONCAT('PF', t.`TesisId`), ''),
       IF(d.`CE`, CONCAT('AT-', 1000 + t.`TesisId`), ''), IF(d.`CE`, 'NB 2195', '')
  FROM `tesis` t
  JOIN (SELECT 1 AS `KriterId`, 1 AS `MarkaId`, 1 AS `ModelId`, '' AS `Detay`, 0 AS `CE`
        UNION ALL SELECT 2, 0, 0, '7,5 kW', 0
        UNION ALL SELECT 4, 3, 4, 'Otomatik', 0
        UNION ALL SELECT 7, 5, 6, 'Toplamalı', 0
        UNION ALL SELECT 8, 7, 8, '', 1) d
 WHERE t.`TesisId` <= 12
GO

CALL `cari_tesis_sayi_guncelle`(0)
GO
