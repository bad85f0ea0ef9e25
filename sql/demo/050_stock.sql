-- The demo company's warehouse: stock-code blocks, a few hundred spare parts with prices, a store
-- room and a technician's van, the opening stock entered on one incoming dispatch note ("DEVİR"),
-- a transfer to the van, parts that have gone out, and labels for some of the goods received.

INSERT INTO `dp_stokkod_tanim` (`Id`, `UstId`, `Tipi`, `Kodu`, `Adi`) VALUES
  (1, 0, 1, '01', 'Kapı Sistemleri'), (2, 0, 1, '02', 'Makine ve Tahrik'), (3, 0, 1, '03', 'Kumanda'),
  (4, 0, 1, '04', 'Halat ve Askı'), (5, 0, 1, '05', 'Güvenlik'),
  (6, 1, 2, 'K', 'Kat Kapısı'), (7, 1, 2, 'C', 'Kabin Kapısı'), (8, 2, 2, 'M', 'Motor'), (9, 2, 2, 'R', 'Redüktör'),
  (10, 3, 2, 'P', 'Pano'), (11, 3, 2, 'B', 'Buton'), (12, 4, 2, 'H', 'Halat'), (13, 5, 2, 'F', 'Fren'),
  (14, 6, 3, '01', 'Kilit'), (15, 6, 3, '02', 'Menteşe'), (16, 11, 3, '01', 'Kat Butonu'), (17, 11, 3, '02', 'Kabin Butonu')
GO

-- Thirty parts in ten sizes or makes each: 300 cards. Codes follow the blocks above (family code +
-- part letter + running number), prices in lira, some in euro.
INSERT INTO `dp_stok` (`StokKodu`, `StokAdi`, `KisaAdi`, `Barkod`, `GrupId`, `BirimId`, `OzelKod1`, `UrunGrupId`,
                       `UrunMarkaId`, `DovizId`, `Alis`, `Satis1`, `Satis2`, `Satis3`, `Kdv`, `Minimum`, `MobilGoster`)
SELECT CONCAT(p.`Aile`, LPAD(p.`No` * 10 + v.`No`, 3, '0')),
       CONCAT(p.`Adi`, ' ', v.`Ek`), LEFT(p.`Adi`, 20),
       IF(MOD(p.`No` + v.`No`, 3) = 0, CONCAT('869', LPAD(p.`No` * 100 + v.`No`, 7, '0')), NULL),
       (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 17),
       (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 18) + IF(p.`Metre`, 1, 0),
       IF(MOD(p.`No`, 2) = 0, (SELECT MIN(k.`KodId`) FROM `kodlar` k WHERE k.`KodTipi` = 12), 0),
       p.`UrunGrup`, IF(p.`UrunGrup` > 0, p.`UrunGrup` * 2 - MOD(v.`No`, 2), 0),
       IF(p.`Euro`, 3, 1), ROUND(p.`Fiyat` * (1 + v.`No` / 10), 2), ROUND(p.`Fiyat` * (1 + v.`No` / 10) * 1.4, 2),
       ROUND(p.`Fiyat` * (1 + v.`No` / 10) * 1.3, 2), ROUND(p.`Fiyat` * (1 + v.`No` / 10) * 1.2, 2), 20,
       IF(MOD(p.`No` + v.`No`, 4) = 0, 5, 0), 1
  FROM (SELECT 1 AS `No`, '01K' AS `Aile`, 'Kat Kapısı Kilidi' AS `Adi`, 2 AS `UrunGrup`, 850 AS `Fiyat`, 0 AS `Euro`, 0 AS `Metre`
        UNION ALL SELECT 2, '01K', 'Kat Kapısı Menteşesi', 2, 120, 0, 0
        UNION ALL SELECT 3, '01K', 'Kapı Kapatma Yayı', 2, 95, 0, 0
        UNION ALL SELECT 4, '01C', 'Kabin Kapı Operatörü', 2, 240, 1, 0
        UNION ALL SELECT 5, '01C', 'Kapı Fotoseli', 2, 1450, 0, 0
        UNION ALL SELECT 6, '01C', 'Kapı Kayışı', 2, 310, 0, 1
        UNION ALL SELECT 7, '01C', 'Kapı Paleti', 2, 180, 0, 0
        UNION ALL SELECT 8, '02M', 'Asansör Motoru', 1, 1900, 1, 0
        UNION ALL SELECT 9, '02M', 'Motor Fren Balatası', 1, 420, 0, 0
        UNION ALL SELECT 10, '02M', 'Motor Enkoderi', 1, 2600, 0, 0
        UNION ALL SELECT 11, '02R', 'Redüktör Yağı', 1, 650, 0, 0
        UNION ALL SELECT 12, '02R', 'Redüktör Keçesi', 1, 140, 0, 0
        UNION ALL SELECT 13, '02R', 'Tahrik Kasnağı', 1, 320, 1, 0
        UNION ALL SELECT 14, '03P', 'Kumanda Kartı', 3, 7800, 0, 0
        UNION ALL SELECT 15, '03P', 'Kontaktör', 3, 980, 0, 0
        UNION ALL SELECT 16, '03P', 'Frekans İnvertörü', 3, 850, 1, 0
        UNION ALL SELECT 17, '03P', 'Pano Sigortası', 3, 75, 0, 0
        UNION ALL SELECT 18, '03B', 'Kat Butonu', 3, 160, 0, 0
        UNION ALL SELECT 19, '03B', 'Kabin Buton Paneli', 3, 2300, 0, 0
        UNION ALL SELECT 20, '03B', 'Kat Göstergesi', 3, 1250, 0, 0
        UNION ALL SELECT 21, '04H', 'Çelik Halat', 0, 210, 0, 1
        UNION ALL SELECT 22, '04H', 'Halat Klemensi', 0, 45, 0, 0
        UNION ALL SELECT 23, '04H', 'Askı Tertibatı', 0, 980, 0, 0
        UNION ALL SELECT 24, '04H', 'Kompanzasyon Zinciri', 0, 380, 0, 1
        UNION ALL SELECT 25, '05F', 'Paraşüt Fren Bloğu', 4, 3400, 0, 0
        UNION ALL SELECT 26, '05F', 'Hız Regülatörü', 4, 310, 1, 0
        UNION ALL SELECT 27, '05F', 'Regülatör Halatı', 4, 160, 0, 1
        UNION ALL SELECT 28, '05F', 'Tampon', 4, 720, 0, 0
        UNION ALL SELECT 29, '05F', 'Limit Şalteri', 4, 260, 0, 0
        UNION ALL SELECT 30, '05F', 'Kabin Aydınlatma Lambası', 0, 90, 0, 0) p
  JOIN (SELECT 0 AS `No`, 'Standart' AS `Ek` UNION ALL SELECT 1, 'Tip A' UNION ALL SELECT 2, 'Tip B'
        UNION ALL SELECT 3, 'Tip C' UNION ALL SELECT 4, 'Ağır Hizmet' UNION ALL SELECT 5, '220V'
        UNION ALL SELECT 6, '380V' UNION ALL SELECT 7, 'Paslanmaz' UNION ALL SELECT 8, 'Ekonomik'
        UNION ALL SELECT 9, 'Orijinal') v
GO

INSERT INTO `dp_depo` (`DepoId`, `PerId`, `DepoAdi`, `Aciklama`) VALUES
  (1, 0, 'Merkez Depo', 'Kadıköy ofis deposu'),
  (2, 1, 'Ahmet Yılmaz', 'Servis aracı 34 ABC 001')
GO

-- The opening stock: one incoming dispatch note with a line per card.
INSERT INTO `dp_dhareket` (`DHareketId`, `KayitTipi`, `IslemTipi`, `CariId`, `Tarih`, `Saat`, `BelgeSeri`, `BelgeNo`, `Aciklama`)
VALUES (1, 13, 1, 0, MAKEDATE(YEAR(CURDATE()), 1), '09:00:00', '', 'DEVİR-1', 'DEVİR')
GO
INSERT INTO `dp_dhdetay` (`DHareketId`, `DepoId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`, `BirimFiyat`,
                          `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`, `Aciklama`)
SELECT 1, 1, s.`StokId`, s.`StokKodu`, s.`StokAdi`, k.`KodAciklama`, 1, s.`Alis`, 'TL', 1,
       IF(s.`Minimum` > 0, 4 + MOD(s.`StokId`, 5), 3 + MOD(s.`StokId` * 7, 25)), 20, 'DEVİR'
  FROM `dp_stok` s
  LEFT JOIN `kodlar` k ON k.`KodId` = s.`BirimId`
 WHERE s.`StokId` > 3
GO
INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `Tarih`, `BelgeSeri`, `BelgeNo`, `DepoId`, `StokId`,
                           `StokKodu`, `StokAdi`, `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 13, 1, d.`DHareketId`, d.`DhDetayId`, h.`Tarih`, '', h.`BelgeNo`, d.`DepoId`, d.`StokId`, d.`StokKodu`, d.`StokAdi`,
       d.`StokBirim`, d.`BirimFiyat`, 'TL', 1, d.`Adet`, 20
  FROM `dp_dhdetay` d
  JOIN `dp_dhareket` h ON h.`DHareketId` = d.`DHareketId`
 WHERE d.`DHareketId` = 1
GO

-- A transfer of the most used parts to the van: out of the store room, into the van.
INSERT INTO `dp_dhareket` (`DHareketId`, `KayitTipi`, `IslemTipi`, `Tarih`, `Saat`, `BelgeSeri`, `BelgeNo`, `Aciklama`)
VALUES (2, 14, 2, MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL 10 DAY, '10:30:00', '', '', 'Servis aracına aktarım')
GO
INSERT INTO `dp_dhdetay` (`DHareketId`, `DepoId`, `VirmanId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`,
                          `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 2, 1, 2, d.`StokId`, d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, 1, d.`BirimFiyat`, 'TL', 1, 2, 20
  FROM `dp_dhdetay` d
 WHERE d.`DHareketId` = 1 AND MOD(d.`StokId`, 10) = 0
GO
INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `Tarih`, `BelgeSeri`, `BelgeNo`, `DepoId`, `StokId`,
                           `StokKodu`, `StokAdi`, `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 14, y.`IslemTipi`, d.`DHareketId`, d.`DhDetayId`, h.`Tarih`, '', '', IF(y.`IslemTipi` = 2, d.`DepoId`, d.`VirmanId`),
       d.`StokId`, d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, d.`BirimFiyat`, 'TL', 1, d.`Adet`, 20
  FROM `dp_dhdetay` d
  JOIN `dp_dhareket` h ON h.`DHareketId` = d.`DHareketId`
  JOIN (SELECT 1 AS `IslemTipi` UNION ALL SELECT 2) y
 WHERE d.`DHareketId` = 2
GO

-- Parts that went out to a customer on an outgoing dispatch note: some cards are now at or below
-- their minimum.
INSERT INTO `dp_dhareket` (`DHareketId`, `KayitTipi`, `IslemTipi`, `CariId`, `Tarih`, `Saat`, `BelgeSeri`, `BelgeNo`, `Aciklama`)
SELECT 3, 13, 2, MIN(c.`CariId`), MAKEDATE(YEAR(CURDATE()), 1) + INTERVAL 40 DAY, '14:00:00', 'A', '000001', 'Yedek parça satışı'
  FROM `cari` c WHERE c.`CariTip` = 1
GO
INSERT INTO `dp_dhdetay` (`DHareketId`, `DepoId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`, `BirimFiyat`,
                          `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 3, 1, s.`StokId`, s.`StokKodu`, s.`StokAdi`, 'Adet', 1, s.`Satis1`, 'TL', 1, 1 + MOD(s.`StokId`, 3), 20
  FROM `dp_stok` s
 WHERE s.`StokId` > 3 AND s.`Minimum` > 0 AND MOD(s.`StokId`, 3) <> 0
GO
INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `CariId`, `Tarih`, `BelgeSeri`, `BelgeNo`, `DepoId`,
                           `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `BirimFiyat`, `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
SELECT 13, 2, d.`DHareketId`, d.`DhDetayId`, h.`CariId`, h.`Tarih`, h.`BelgeSeri`, h.`BelgeNo`, d.`DepoId`, d.`StokId`,
       d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, d.`BirimFiyat`, 'TL', 1, d.`Adet`, 20
  FROM `dp_dhdetay` d
  JOIN `dp_dhareket` h ON h.`DHareketId` = d.`DHareketId`
 WHERE d.`DHareketId` = 3
GO

-- Labels for the opening stock of the first ten parts, one per unit.
INSERT INTO `dp_shareket_barkod` (`SHareketId`, `StokId`, `BarkodNo`, `SiraNo`)
WITH RECURSIVE `birim` (`n`) AS (SELECT 1 UNION ALL SELECT `n` + 1 FROM `birim` WHERE `n` < 40)
SELECT h.`SHareketId`, h.`StokId`, CONCAT('1', LPAD(h.`StokId`, 6, '0'), LPAD(b.`n`, 6, '0')), b.`n`
  FROM `dp_shareket` h
  JOIN `birim` b ON b.`n` <= FLOOR(h.`Adet`)
 WHERE h.`KayitTipi` = 13 AND h.`IslemTipi` = 1 AND h.`KayitId` = 1 AND h.`StokId` BETWEEN 4 AND 13
GO
