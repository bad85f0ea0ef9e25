-- Company database: the stock cards, depots and stock-code blocks with their saving functions, the
-- procedure every document uses to write its stock movements, the remaining quantities the server
-- keeps, and the views of the stock windows and reports.

-- A card's own barcode is optional and belongs to one card while it is given. An empty barcode is
-- stored as NULL (NULLs never collide in a unique key), so the key refuses a second card with the
-- same barcode (error 1062) whichever workstation writes it.
DROP TRIGGER IF EXISTS `dp_stok_barkod_bi`
GO
CREATE TRIGGER `dp_stok_barkod_bi` BEFORE INSERT ON `dp_stok` FOR EACH ROW
  SET NEW.`Barkod` = NULLIF(TRIM(IFNULL(NEW.`Barkod`, '')), '')
GO
DROP TRIGGER IF EXISTS `dp_stok_barkod_bu`
GO
CREATE TRIGGER `dp_stok_barkod_bu` BEFORE UPDATE ON `dp_stok` FOR EACH ROW
  SET NEW.`Barkod` = NULLIF(TRIM(IFNULL(NEW.`Barkod`, '')), '')
GO
UPDATE `dp_stok` SET `Barkod` = NULL WHERE `Barkod` IS NOT NULL AND TRIM(`Barkod`) = ''
GO
-- Barcodes that repeat in a database from before the key stay readable in the notes of all but the
-- first card, which keeps it.
UPDATE `dp_stok` s
  JOIN (SELECT `Barkod`, MIN(`StokId`) AS `Ilk` FROM `dp_stok` WHERE `Barkod` IS NOT NULL
         GROUP BY `Barkod` HAVING COUNT(*) > 1) d ON d.`Barkod` = s.`Barkod` AND s.`StokId` > d.`Ilk`
   SET s.`Aciklama` = CONCAT(IFNULL(s.`Aciklama`, ''), IF(IFNULL(s.`Aciklama`, '') = '', '', '\n'),
                             'Önceki Barkod: ', s.`Barkod`),
       s.`Barkod` = NULL
GO
ALTER TABLE `dp_stok` DROP INDEX IF EXISTS `ix_dp_stok_Barkod`
GO
ALTER TABLE `dp_stok` ADD UNIQUE KEY IF NOT EXISTS `uq_dp_stok_Barkod` (`Barkod`)
GO

-- A label's number belongs to one label: an edited number in use is refused by the key, and the
-- label creation passes over numbers that are taken. Numbers that repeat from before the key get
-- the label id appended.
UPDATE `dp_shareket_barkod` b
  JOIN (SELECT `BarkodNo`, MIN(`BarkodId`) AS `Ilk` FROM `dp_shareket_barkod` WHERE `BarkodNo` IS NOT NULL
         GROUP BY `BarkodNo` HAVING COUNT(*) > 1) d ON d.`BarkodNo` = b.`BarkodNo` AND b.`BarkodId` > d.`Ilk`
   SET b.`BarkodNo` = CONCAT(b.`BarkodNo`, '-', b.`BarkodId`)
GO
ALTER TABLE `dp_shareket_barkod` DROP INDEX IF EXISTS `ix_dp_shareket_barkod_BarkodNo`
GO
ALTER TABLE `dp_shareket_barkod` ADD UNIQUE KEY IF NOT EXISTS `uq_dp_shareket_barkod_BarkodNo` (`BarkodNo`)
GO

-- Remaining quantities per depot and item, kept by the triggers below together with dp_stok.KalanAdet:
-- GirisAdet and CikisAdet are the sums of the incoming and outgoing movements, Satir how many
-- movements there are (a pair without movements is not listed); the Virman columns hold the same
-- for the transfers between depots alone, so the report can leave them out. Each movement written,
-- replaced or deleted applies its signed change in one statement, so two workstations saving at
-- once never lose a quantity.
CREATE TABLE IF NOT EXISTS `dp_stokkalan` (
  `StokId`      INT NOT NULL,
  `DepoId`      INT NOT NULL,
  `GirisAdet`   DOUBLE NOT NULL DEFAULT 0,
  `CikisAdet`   DOUBLE NOT NULL DEFAULT 0,
  `Satir`       INT NOT NULL DEFAULT 0,
  `VirmanGiris` DOUBLE NOT NULL DEFAULT 0,
  `VirmanCikis` DOUBLE NOT NULL DEFAULT 0,
  `VirmanSatir` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`StokId`, `DepoId`),
  KEY `ix_dp_stokkalan_DepoId` (`DepoId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Applies one movement to the kept quantities: Yon 1 adds it (a movement written), -1 takes it away
-- (a movement deleted, or the old values of one replaced).
DROP PROCEDURE IF EXISTS `dp_stok_kalan_uygula`
GO
CREATE PROCEDURE `dp_stok_kalan_uygula`(`P_StokId` INT, `P_DepoId` INT, `P_KayitTipi` INT, `P_IslemTipi` INT,
                                        `P_Adet` DOUBLE, `P_Yon` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vGiris DOUBLE DEFAULT `P_Yon` * IF(`P_IslemTipi` = 1, `P_Adet`, 0);
  DECLARE vCikis DOUBLE DEFAULT `P_Yon` * IF(`P_IslemTipi` = 2, `P_Adet`, 0);
  DECLARE vVirman INT DEFAULT IF(`P_KayitTipi` = 14, 1, 0);
  UPDATE `dp_stok` SET `KalanAdet` = IFNULL(`KalanAdet`, 0) + vGiris - vCikis WHERE `StokId` = `P_StokId`;
  INSERT INTO `dp_stokkalan` (`StokId`, `DepoId`, `GirisAdet`, `CikisAdet`, `Satir`, `VirmanGiris`, `VirmanCikis`, `VirmanSatir`)
  VALUES (`P_StokId`, `P_DepoId`, vGiris, vCikis, `P_Yon`, vVirman * vGiris, vVirman * vCikis, vVirman * `P_Yon`)
  ON DUPLICATE KEY UPDATE `GirisAdet` = `GirisAdet` + vGiris, `CikisAdet` = `CikisAdet` + vCikis, `Satir` = `Satir` + `P_Yon`,
                          `VirmanGiris` = `VirmanGiris` + vVirman * vGiris, `VirmanCikis` = `VirmanCikis` + vVirman * vCikis,
                          `VirmanSatir` = `VirmanSatir` + vVirman * `P_Yon`;
END
GO

DROP TRIGGER IF EXISTS `dp_shareket_kalan_ai`
GO
CREATE TRIGGER `dp_shareket_kalan_ai` AFTER INSERT ON `dp_shareket` FOR EACH ROW
  CALL `dp_stok_kalan_uygula`(NEW.`StokId`, NEW.`DepoId`, NEW.`KayitTipi`, NEW.`IslemTipi`, NEW.`Adet`, 1)
GO
DROP TRIGGER IF EXISTS `dp_shareket_kalan_ad`
GO
CREATE TRIGGER `dp_shareket_kalan_ad` AFTER DELETE ON `dp_shareket` FOR EACH ROW
  CALL `dp_stok_kalan_uygula`(OLD.`StokId`, OLD.`DepoId`, OLD.`KayitTipi`, OLD.`IslemTipi`, OLD.`Adet`, -1)
GO
DROP TRIGGER IF EXISTS `dp_shareket_kalan_au`
GO
CREATE TRIGGER `dp_shareket_kalan_au` AFTER UPDATE ON `dp_shareket` FOR EACH ROW
BEGIN
  CALL `dp_stok_kalan_uygula`(OLD.`StokId`, OLD.`DepoId`, OLD.`KayitTipi`, OLD.`IslemTipi`, OLD.`Adet`, -1);
  CALL `dp_stok_kalan_uygula`(NEW.`StokId`, NEW.`DepoId`, NEW.`KayitTipi`, NEW.`IslemTipi`, NEW.`Adet`, 1);
END
GO

-- The full recount from the movements: KalanAdet of every card (NULL for a card without
-- movements) and the per-depot sums. The data-maintenance tool calls it; an upgrade runs it once so
-- movements written before the triggers count.
DROP PROCEDURE IF EXISTS `dp_stok_kalan_hesapla`
GO
CREATE PROCEDURE `dp_stok_kalan_hesapla`()
MODIFIES SQL DATA
BEGIN
  UPDATE `dp_stok` s
    LEFT JOIN (SELECT `StokId`, SUM(CASE `IslemTipi` WHEN 1 THEN `Adet` WHEN 2 THEN -`Adet` ELSE 0 END) AS `Kalan`
                 FROM `dp_shareket` GROUP BY `StokId`) h ON h.`StokId` = s.`StokId`
     SET s.`KalanAdet` = h.`Kalan`;
  DELETE FROM `dp_stokkalan`;
  INSERT INTO `dp_stokkalan` (`StokId`, `DepoId`, `GirisAdet`, `CikisAdet`, `Satir`, `VirmanGiris`, `VirmanCikis`, `VirmanSatir`)
  SELECT `StokId`, `DepoId`, SUM(IF(`IslemTipi` = 1, `Adet`, 0)), SUM(IF(`IslemTipi` = 2, `Adet`, 0)), COUNT(*),
         SUM(IF(`KayitTipi` = 14 AND `IslemTipi` = 1, `Adet`, 0)), SUM(IF(`KayitTipi` = 14 AND `IslemTipi` = 2, `Adet`, 0)),
         SUM(IF(`KayitTipi` = 14, 1, 0))
    FROM `dp_shareket` GROUP BY `StokId`, `DepoId`;
END
GO
CALL `dp_stok_kalan_hesapla`()
GO

-- Saves a stock card: id 0 inserts, an existing id is updated; returns the card's id. A code or a
-- barcode another card holds is refused by the unique keys (error 1062).
DROP FUNCTION IF EXISTS `dp_stok_iu`
GO
CREATE FUNCTION `dp_stok_iu`(
  `P_StokId` INT, `P_GrupId` INT, `P_OzelKod1` INT, `P_OzelKod2` INT, `P_OzelKod3` INT, `P_OzelKod4` INT,
  `P_StokKodu` VARCHAR(50), `P_StokAdi` VARCHAR(255), `P_KisaAdi` VARCHAR(100), `P_MuhasebeKodu` VARCHAR(50),
  `P_Barkod` VARCHAR(50), `P_Alis` DOUBLE, `P_Satis1` DOUBLE, `P_Satis2` DOUBLE, `P_Satis3` DOUBLE, `P_Kdv` INT,
  `P_BirimId` INT, `P_Minimum` INT, `P_Aciklama` TEXT, `P_DovizId` INT, `P_UrunGrupId` INT, `P_UrunMarkaId` INT,
  `P_UrunModelId` INT, `P_MobilGoster` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_StokId` > 0 AND EXISTS (SELECT 1 FROM `dp_stok` WHERE `StokId` = `P_StokId`) THEN
    UPDATE `dp_stok`
       SET `GrupId` = `P_GrupId`, `OzelKod1` = `P_OzelKod1`, `OzelKod2` = `P_OzelKod2`, `OzelKod3` = `P_OzelKod3`,
           `OzelKod4` = `P_OzelKod4`, `StokKodu` = `P_StokKodu`, `StokAdi` = `P_StokAdi`, `KisaAdi` = `P_KisaAdi`,
           `MuhasebeKodu` = `P_MuhasebeKodu`, `Barkod` = `P_Barkod`, `Alis` = `P_Alis`, `Satis1` = `P_Satis1`,
           `Satis2` = `P_Satis2`, `Satis3` = `P_Satis3`, `Kdv` = `P_Kdv`, `BirimId` = `P_BirimId`,
           `Minimum` = `P_Minimum`, `Aciklama` = `P_Aciklama`, `DovizId` = `P_DovizId`,
           `UrunGrupId` = `P_UrunGrupId`, `UrunMarkaId` = `P_UrunMarkaId`, `UrunModelId` = `P_UrunModelId`,
           `MobilGoster` = `P_MobilGoster`
     WHERE `StokId` = `P_StokId`;
    SET vId = `P_StokId`;
  ELSE
    INSERT INTO `dp_stok` (`GrupId`, `OzelKod1`, `OzelKod2`, `OzelKod3`, `OzelKod4`, `StokKodu`, `StokAdi`, `KisaAdi`,
                           `MuhasebeKodu`, `Barkod`, `Alis`, `Satis1`, `Satis2`, `Satis3`, `Kdv`, `BirimId`, `Minimum`,
                           `Aciklama`, `DovizId`, `UrunGrupId`, `UrunMarkaId`, `UrunModelId`, `MobilGoster`)
    VALUES (`P_GrupId`, `P_OzelKod1`, `P_OzelKod2`, `P_OzelKod3`, `P_OzelKod4`, `P_StokKodu`, `P_StokAdi`, `P_KisaAdi`,
            `P_MuhasebeKodu`, `P_Barkod`, `P_Alis`, `P_Satis1`, `P_Satis2`, `P_Satis3`, `P_Kdv`, `P_BirimId`, `P_Minimum`,
            `P_Aciklama`, `P_DovizId`, `P_UrunGrupId`, `P_UrunMarkaId`, `P_UrunModelId`, `P_MobilGoster`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

DROP FUNCTION IF EXISTS `dp_depo_iu`
GO
CREATE FUNCTION `dp_depo_iu`(`P_DepoId` INT, `P_PerId` INT, `P_DepoAdi` VARCHAR(100), `P_Aciklama` VARCHAR(255))
RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_DepoId` > 0 AND EXISTS (SELECT 1 FROM `dp_depo` WHERE `DepoId` = `P_DepoId`) THEN
    UPDATE `dp_depo` SET `PerId` = `P_PerId`, `DepoAdi` = `P_DepoAdi`, `Aciklama` = `P_Aciklama`
     WHERE `DepoId` = `P_DepoId`;
    SET vId = `P_DepoId`;
  ELSE
    INSERT INTO `dp_depo` (`PerId`, `DepoAdi`, `Aciklama`) VALUES (`P_PerId`, `P_DepoAdi`, `P_Aciklama`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- A block's code is unique among the blocks of its level and parent (error 1062 otherwise).
DROP FUNCTION IF EXISTS `dp_stokkod_tanim_iu`
GO
CREATE FUNCTION `dp_stokkod_tanim_iu`(`P_Id` INT, `P_UstId` INT, `P_Tipi` INT, `P_Kodu` VARCHAR(30), `P_Adi` VARCHAR(100))
RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE tmpId INT DEFAULT 0;
  IF `P_Id` > 0 AND EXISTS (SELECT 1 FROM `dp_stokkod_tanim` WHERE `Id` = `P_Id`) THEN
    UPDATE `dp_stokkod_tanim` SET `UstId` = `P_UstId`, `Tipi` = `P_Tipi`, `Kodu` = `P_Kodu`, `Adi` = `P_Adi`
     WHERE `Id` = `P_Id`;
    SET tmpId = `P_Id`;
  ELSE
    INSERT INTO `dp_stokkod_tanim` (`UstId`, `Tipi`, `Kodu`, `Adi`) VALUES (`P_UstId`, `P_Tipi`, `P_Kodu`, `P_Adi`);
    SET tmpId = LAST_INSERT_ID();
  END IF;
  RETURN tmpId;
END
GO

-- Writes the stock movement of one document line and direction. Calling it again for the same kind,
-- direction, document and line replaces that movement (the unique key of dp_shareket), so a line
-- saved twice never counts twice; the remaining quantities follow through the triggers.
DROP PROCEDURE IF EXISTS `dp_shareket_iu`
GO
CREATE PROCEDURE `dp_shareket_iu`(
  `P_KayitTipi` INT, `P_IslemTipi` INT, `P_KayitId` INT, `P_DetayId` INT, `P_CariId` INT, `P_TesisId` INT,
  `P_Tarih` VARCHAR(10), `P_BelgeSeri` VARCHAR(20), `P_BelgeNo` VARCHAR(30), `P_DepoId` INT, `P_StokId` INT,
  `P_StokKodu` VARCHAR(50), `P_StokAdi` VARCHAR(300), `P_StokBirim` VARCHAR(50), `P_Garanti` INT,
  `P_BirimFiyat` DOUBLE, `P_DovizTipi` VARCHAR(10), `P_DovizKuru` DOUBLE, `P_Adet` DOUBLE, `P_KdvOran` INT
)
MODIFIES SQL DATA
BEGIN
  INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `CariId`, `TesisId`, `Tarih`, `BelgeSeri`,
                             `BelgeNo`, `DepoId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `Garanti`, `BirimFiyat`,
                             `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
  VALUES (`P_KayitTipi`, `P_IslemTipi`, `P_KayitId`, `P_DetayId`, IFNULL(`P_CariId`, 0), IFNULL(`P_TesisId`, 0),
          NULLIF(TRIM(IFNULL(`P_Tarih`, '')), ''), `P_BelgeSeri`, `P_BelgeNo`, IFNULL(`P_DepoId`, 0), `P_StokId`,
          `P_StokKodu`, `P_StokAdi`, `P_StokBirim`, IFNULL(`P_Garanti`, 0), IFNULL(`P_BirimFiyat`, 0), `P_DovizTipi`,
          IFNULL(`P_DovizKuru`, 1), IFNULL(`P_Adet`, 0), IFNULL(`P_KdvOran`, 0))
  ON DUPLICATE KEY UPDATE
    `CariId` = IFNULL(`P_CariId`, 0), `TesisId` = IFNULL(`P_TesisId`, 0), `Tarih` = NULLIF(TRIM(IFNULL(`P_Tarih`, '')), ''),
    `BelgeSeri` = `P_BelgeSeri`, `BelgeNo` = `P_BelgeNo`, `DepoId` = IFNULL(`P_DepoId`, 0), `StokId` = `P_StokId`,
    `StokKodu` = `P_StokKodu`, `StokAdi` = `P_StokAdi`, `StokBirim` = `P_StokBirim`, `Garanti` = IFNULL(`P_Garanti`, 0),
    `BirimFiyat` = IFNULL(`P_BirimFiyat`, 0), `DovizTipi` = `P_DovizTipi`, `DovizKuru` = IFNULL(`P_DovizKuru`, 1),
    `Adet` = IFNULL(`P_Adet`, 0), `KdvOran` = IFNULL(`P_KdvOran`, 0);
END
GO

-- One row per card with the texts of its codes, its currency and product group, brand and model, and
-- the prices with VAT.
CREATE OR REPLACE VIEW `dp_stok_vw` AS
SELECT s.`StokId`, s.`StokKodu`, s.`StokAdi`, s.`KisaAdi`, s.`MuhasebeKodu`, s.`Barkod`, s.`Minimum`,
       s.`GrupId`, kg.`KodAciklama` AS `GrupAdi`,
       s.`OzelKod1`, k1.`KodAciklama` AS `OzelKod1Adi`, s.`OzelKod2`, k2.`KodAciklama` AS `OzelKod2Adi`,
       s.`OzelKod3`, k3.`KodAciklama` AS `OzelKod3Adi`, s.`OzelKod4`, k4.`KodAciklama` AS `OzelKod4Adi`,
       s.`DovizId`, d.`DovizTipi`, s.`Kdv`,
       s.`Alis`, s.`Alis` * (1 + s.`Kdv` / 100) AS `AlisKdvDahil`,
       s.`Satis1`, s.`Satis1` * (1 + s.`Kdv` / 100) AS `Satis1KdvDahil`,
       s.`Satis2`, s.`Satis2` * (1 + s.`Kdv` / 100) AS `Satis2KdvDahil`,
       s.`Satis3`, s.`Satis3` * (1 + s.`Kdv` / 100) AS `Satis3KdvDahil`,
       s.`BirimId`, kb.`KodAciklama` AS `BirimAdi`, s.`Aciklama`,
       s.`UrunGrupId`, ug.`GrupAdi` AS `UrunGrupAdi`, s.`UrunMarkaId`, um.`MarkaAdi` AS `UrunMarkaAdi`,
       s.`UrunModelId`, uo.`ModelAdi` AS `UrunModelAdi`, s.`MobilGoster`, s.`KalanAdet`
  FROM `dp_stok` s
  LEFT JOIN `kodlar` kg ON kg.`KodId` = s.`GrupId` AND s.`GrupId` > 0
  LEFT JOIN `kodlar` k1 ON k1.`KodId` = s.`OzelKod1` AND s.`OzelKod1` > 0
  LEFT JOIN `kodlar` k2 ON k2.`KodId` = s.`OzelKod2` AND s.`OzelKod2` > 0
  LEFT JOIN `kodlar` k3 ON k3.`KodId` = s.`OzelKod3` AND s.`OzelKod3` > 0
  LEFT JOIN `kodlar` k4 ON k4.`KodId` = s.`OzelKod4` AND s.`OzelKod4` > 0
  LEFT JOIN `kodlar` kb ON kb.`KodId` = s.`BirimId` AND s.`BirimId` > 0
  LEFT JOIN `doviz` d ON d.`DovizId` = s.`DovizId` AND s.`DovizId` > 0
  LEFT JOIN `tesis_ozellik_grup` ug ON ug.`GrupId` = s.`UrunGrupId` AND s.`UrunGrupId` > 0
  LEFT JOIN `tesis_ozellik_marka` um ON um.`MarkaId` = s.`UrunMarkaId` AND s.`UrunMarkaId` > 0
  LEFT JOIN `tesis_ozellik_model` uo ON uo.`ModelId` = s.`UrunModelId` AND s.`UrunModelId` > 0
GO

-- One row per complete code path: a block of level 1 and the blocks chosen under it down to the
-- deepest level that has one (levels without a block are empty).
CREATE OR REPLACE VIEW `dp_stokkod_tanim_vw` AS
SELECT t1.`Id` AS `UstGrupId`, t1.`Kodu` AS `UstGrupKodu`, t1.`Adi` AS `UstGrupAdi`,
       t2.`Id` AS `GrupId`, t2.`Kodu` AS `GrupKodu`, t2.`Adi` AS `GrupAdi`,
       t3.`Id` AS `AltGrupId`, t3.`Kodu` AS `AltGrupKodu`, t3.`Adi` AS `AltGrupAdi`,
       t4.`Id` AS `Ozellik1Id`, t4.`Adi` AS `Ozellik1Adi`, t5.`Id` AS `Ozellik2Id`, t5.`Adi` AS `Ozellik2Adi`,
       t6.`Id` AS `Ozellik3Id`, t6.`Adi` AS `Ozellik3Adi`, t7.`Id` AS `Ozellik4Id`, t7.`Adi` AS `Ozellik4Adi`,
       t8.`Id` AS `Ozellik5Id`, t8.`Adi` AS `Ozellik5Adi`,
       CONCAT(t1.`Kodu`, IFNULL(t2.`Kodu`, ''), IFNULL(t3.`Kodu`, ''), IFNULL(t4.`Kodu`, ''), IFNULL(t5.`Kodu`, ''),
              IFNULL(t6.`Kodu`, ''), IFNULL(t7.`Kodu`, ''), IFNULL(t8.`Kodu`, '')) AS `Kodu`
  FROM `dp_stokkod_tanim` t1
  LEFT JOIN `dp_stokkod_tanim` t2 ON t2.`UstId` = t1.`Id` AND t2.`Tipi` = 2
  LEFT JOIN `dp_stokkod_tanim` t3 ON t3.`UstId` = t2.`Id` AND t3.`Tipi` = 3
  LEFT JOIN `dp_stokkod_tanim` t4 ON t4.`UstId` = t3.`Id` AND t4.`Tipi` = 4
  LEFT JOIN `dp_stokkod_tanim` t5 ON t5.`UstId` = t4.`Id` AND t5.`Tipi` = 5
  LEFT JOIN `dp_stokkod_tanim` t6 ON t6.`UstId` = t5.`Id` AND t6.`Tipi` = 6
  LEFT JOIN `dp_stokkod_tanim` t7 ON t7.`UstId` = t6.`Id` AND t7.`Tipi` = 7
  LEFT JOIN `dp_stokkod_tanim` t8 ON t8.`UstId` = t7.`Id` AND t8.`Tipi` = 8
 WHERE t1.`Tipi` = 1 AND t1.`UstId` = 0
GO

-- Movements for the reports, with the document kind and direction as text and the amounts in lira:
-- the line amount rounded to the kuruş once, its VAT rounded, the total their sum.
CREATE OR REPLACE VIEW `dp_shareket_vw` AS
SELECT h.`SHareketId`, h.`KayitId`, h.`DetayId`, h.`KayitTipi`, h.`IslemTipi`,
       CASE h.`KayitTipi` WHEN 10 THEN 'Arıza Fişi' WHEN 11 THEN 'Bakım Fişi' WHEN 12 THEN 'Fatura'
                          WHEN 13 THEN 'İrsaliye' WHEN 14 THEN 'Depo Virman' ELSE '' END AS `KayitTipiAck`,
       CASE h.`IslemTipi` WHEN 1 THEN 'Giriş' WHEN 2 THEN 'Çıkış' ELSE '' END AS `IslemTipiAck`,
       h.`Tarih`, h.`BelgeSeri`, h.`BelgeNo`, h.`CariId`, c.`CariKod`, c.`Unvani`, h.`TesisId`, t.`TesisAdi`,
       h.`DepoId`, d.`DepoAdi`, h.`StokId`,
       IFNULL(NULLIF(h.`StokKodu`, ''), s.`StokKodu`) AS `StokKodu`,
       IFNULL(NULLIF(h.`StokAdi`, ''), s.`StokAdi`) AS `StokAdi`,
       h.`Garanti`, h.`StokBirim`, h.`BirimFiyat`, h.`DovizTipi`, h.`DovizKuru`, h.`Adet`, h.`KdvOran`,
       IF(h.`IslemTipi` = 1, h.`Adet`, 0) AS `GirisAdet`, IF(h.`IslemTipi` = 2, h.`Adet`, 0) AS `CikisAdet`,
       h.`BirimFiyat` * h.`DovizKuru` AS `BirimFiyatTL`,
       ROUND(CAST(h.`BirimFiyat` * h.`DovizKuru` * h.`Adet` AS DECIMAL(20,6)), 2) AS `AraToplamTL`,
       ROUND(CAST(ROUND(CAST(h.`BirimFiyat` * h.`DovizKuru` * h.`Adet` AS DECIMAL(20,6)), 2) * h.`KdvOran` / 100
                  AS DECIMAL(20,6)), 2) AS `KdvTutarTL`,
       ROUND(CAST(h.`BirimFiyat` * h.`DovizKuru` * h.`Adet` AS DECIMAL(20,6)), 2)
         + ROUND(CAST(ROUND(CAST(h.`BirimFiyat` * h.`DovizKuru` * h.`Adet` AS DECIMAL(20,6)), 2) * h.`KdvOran` / 100
                      AS DECIMAL(20,6)), 2) AS `ToplamTutarTL`
  FROM `dp_shareket` h
  LEFT JOIN `dp_stok` s ON s.`StokId` = h.`StokId`
  LEFT JOIN `cari` c ON c.`CariId` = h.`CariId` AND h.`CariId` > 0
  LEFT JOIN `tesis` t ON t.`TesisId` = h.`TesisId` AND h.`TesisId` > 0
  LEFT JOIN `dp_depo` d ON d.`DepoId` = h.`DepoId` AND h.`DepoId` > 0
GO

-- Remaining stock per depot and item (pairs that have movements), from the sums the triggers keep.
CREATE OR REPLACE VIEW `dp_stokkalan_vw` AS
SELECT k.`DepoId`, d.`DepoAdi`, k.`StokId`, s.`StokKodu`, s.`StokAdi`,
       kb.`KodAciklama` AS `BirimAdi`, kb.`KodAciklama` AS `StokBirim`, kg.`KodAciklama` AS `GrupAdi`,
       s.`UrunGrupId`, ug.`GrupAdi` AS `UrunGrupAdi`, s.`UrunMarkaId`, um.`MarkaAdi` AS `UrunMarkaAdi`,
       s.`UrunModelId`, uo.`ModelAdi` AS `UrunModelAdi`,
       k1.`KodAciklama` AS `OzelKod1Adi`, k2.`KodAciklama` AS `OzelKod2Adi`,
       k3.`KodAciklama` AS `OzelKod3Adi`, k4.`KodAciklama` AS `OzelKod4Adi`,
       s.`Minimum`, k.`GirisAdet`, k.`CikisAdet`, k.`GirisAdet` - k.`CikisAdet` AS `KalanAdet`,
       k.`VirmanGiris`, k.`VirmanCikis`, k.`Satir` - k.`VirmanSatir` AS `VirmansizSatir`
  FROM `dp_stokkalan` k
  JOIN `dp_stok` s ON s.`StokId` = k.`StokId`
  LEFT JOIN `dp_depo` d ON d.`DepoId` = k.`DepoId` AND k.`DepoId` > 0
  LEFT JOIN `kodlar` kb ON kb.`KodId` = s.`BirimId` AND s.`BirimId` > 0
  LEFT JOIN `kodlar` kg ON kg.`KodId` = s.`GrupId` AND s.`GrupId` > 0
  LEFT JOIN `kodlar` k1 ON k1.`KodId` = s.`OzelKod1` AND s.`OzelKod1` > 0
  LEFT JOIN `kodlar` k2 ON k2.`KodId` = s.`OzelKod2` AND s.`OzelKod2` > 0
  LEFT JOIN `kodlar` k3 ON k3.`KodId` = s.`OzelKod3` AND s.`OzelKod3` > 0
  LEFT JOIN `kodlar` k4 ON k4.`KodId` = s.`OzelKod4` AND s.`OzelKod4` > 0
  LEFT JOIN `tesis_ozellik_grup` ug ON ug.`GrupId` = s.`UrunGrupId` AND s.`UrunGrupId` > 0
  LEFT JOIN `tesis_ozellik_marka` um ON um.`MarkaId` = s.`UrunMarkaId` AND s.`UrunMarkaId` > 0
  LEFT JOIN `tesis_ozellik_model` uo ON uo.`ModelId` = s.`UrunModelId` AND s.`UrunModelId` > 0
 WHERE k.`Satir` > 0
GO

-- Barcode labels with their incoming movement, item and document; KareKod is what the label's QR
-- code carries: date, document number, customer and the label's number joined by "#".
CREATE OR REPLACE VIEW `dp_shareket_barkod_vw` AS
SELECT b.`BarkodId`, b.`SHareketId`, b.`StokId`, b.`BarkodNo`, b.`SiraNo`,
       s.`StokKodu`, s.`StokAdi`, h.`Tarih`, h.`KayitTipi`,
       CASE h.`KayitTipi` WHEN 10 THEN 'Arıza Fişi' WHEN 11 THEN 'Bakım Fişi' WHEN 12 THEN 'Fatura'
                          WHEN 13 THEN 'İrsaliye' WHEN 14 THEN 'Depo Virman' ELSE '' END AS `BelgeTipi`,
       h.`BelgeSeri`, h.`BelgeNo`, h.`CariId`, c.`CariKod`, c.`Unvani`,
       CONCAT(IFNULL(DATE_FORMAT(h.`Tarih`, '%d.%m.%Y'), ''), '#', IFNULL(h.`BelgeNo`, ''), '#', IFNULL(c.`Unvani`, ''),
              '#', IFNULL(b.`BarkodNo`, '')) AS `KareKod`
  FROM `dp_shareket_barkod` b
  LEFT JOIN `dp_shareket` h ON h.`SHareketId` = b.`SHareketId`
  LEFT JOIN `dp_stok` s ON s.`StokId` = b.`StokId`
  LEFT JOIN `cari` c ON c.`CariId` = h.`CariId` AND h.`CariId` > 0
GO
