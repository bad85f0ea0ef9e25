-- Company database: customers of every kind. The saving function, the site counts per customer,
-- the list view and the balance views that the customer lists and the risk check read.

-- A customer code is unique within its kind (CariTip) while it is not empty; empty codes repeat
-- (phone-book contacts, prospective customers). CariKodKilit is 1 on a row with a code and NULL
-- otherwise, so the unique key refuses a second row of the same kind and code (error 1062).
ALTER TABLE `cari` ADD COLUMN IF NOT EXISTS `CariKodKilit` TINYINT NULL DEFAULT NULL
GO
DROP TRIGGER IF EXISTS `cari_kod_bi`
GO
CREATE TRIGGER `cari_kod_bi` BEFORE INSERT ON `cari` FOR EACH ROW
  SET NEW.`CariKodKilit` = IF(TRIM(IFNULL(NEW.`CariKod`, '')) = '', NULL, 1)
GO
DROP TRIGGER IF EXISTS `cari_kod_bu`
GO
CREATE TRIGGER `cari_kod_bu` BEFORE UPDATE ON `cari` FOR EACH ROW
  SET NEW.`CariKodKilit` = IF(TRIM(IFNULL(NEW.`CariKod`, '')) = '', NULL, 1)
GO
UPDATE `cari` SET `CariKodKilit` = IF(TRIM(IFNULL(`CariKod`, '')) = '', NULL, 1)
 WHERE NOT (`CariKodKilit` <=> IF(TRIM(IFNULL(`CariKod`, '')) = '', NULL, 1))
GO
ALTER TABLE `cari` ADD UNIQUE KEY IF NOT EXISTS `uq_cari_CariTip_CariKod` (`CariTip`, `CariKod`, `CariKodKilit`)
GO

-- The site counts of one customer (or of every customer for 0): TAktif the sites whose maintenance
-- contract is in force (DurumBakim 1 and no termination date in the past), TPasif the others.
DROP PROCEDURE IF EXISTS `cari_tesis_sayi_guncelle`
GO
CREATE PROCEDURE `cari_tesis_sayi_guncelle`(IN `P_CariId` INT)
MODIFIES SQL DATA
BEGIN
  IF `P_CariId` = 0 THEN
    DELETE FROM `cari_tesis_sayisi`;
    INSERT INTO `cari_tesis_sayisi` (`CariId`, `TAktif`, `TPasif`)
    SELECT t.`CariId`,
           SUM(t.`DurumBakim` = 1 AND (t.`SFesih` IS NULL OR t.`SFesih` = '0000-00-00' OR t.`SFesih` >= CURDATE())),
           SUM(NOT (t.`DurumBakim` = 1 AND (t.`SFesih` IS NULL OR t.`SFesih` = '0000-00-00' OR t.`SFesih` >= CURDATE())))
      FROM `tesis` t
     GROUP BY t.`CariId`;
  ELSE
    DELETE FROM `cari_tesis_sayisi` WHERE `CariId` = `P_CariId`;
    INSERT INTO `cari_tesis_sayisi` (`CariId`, `TAktif`, `TPasif`)
    SELECT t.`CariId`,
           SUM(t.`DurumBakim` = 1 AND (t.`SFesih` IS NULL OR t.`SFesih` = '0000-00-00' OR t.`SFesih` >= CURDATE())),
           SUM(NOT (t.`DurumBakim` = 1 AND (t.`SFesih` IS NULL OR t.`SFesih` = '0000-00-00' OR t.`SFesih` >= CURDATE())))
      FROM `tesis` t
     WHERE t.`CariId` = `P_CariId`
     GROUP BY t.`CariId`;
  END IF;
END
GO

-- The counts follow every change of a site, so the customer list is right without a refresh.
DROP TRIGGER IF EXISTS `tesis_cari_sayi_ai`
GO
CREATE TRIGGER `tesis_cari_sayi_ai` AFTER INSERT ON `tesis` FOR EACH ROW
  CALL `cari_tesis_sayi_guncelle`(NEW.`CariId`)
GO
DROP TRIGGER IF EXISTS `tesis_cari_sayi_au`
GO
CREATE TRIGGER `tesis_cari_sayi_au` AFTER UPDATE ON `tesis` FOR EACH ROW
BEGIN
  IF NOT (OLD.`CariId` <=> NEW.`CariId` AND OLD.`DurumBakim` <=> NEW.`DurumBakim` AND OLD.`SFesih` <=> NEW.`SFesih`) THEN
    CALL `cari_tesis_sayi_guncelle`(NEW.`CariId`);
    IF OLD.`CariId` <> NEW.`CariId` THEN
      CALL `cari_tesis_sayi_guncelle`(OLD.`CariId`);
    END IF;
  END IF;
END
GO
DROP TRIGGER IF EXISTS `tesis_cari_sayi_ad`
GO
CREATE TRIGGER `tesis_cari_sayi_ad` AFTER DELETE ON `tesis` FOR EACH ROW
  CALL `cari_tesis_sayi_guncelle`(OLD.`CariId`)
GO

-- The risk check kept by the server after a customer is saved. The program checks risk limits
-- where it opens a customer or a fault record (from cari_bakiyeler), so there is nothing to keep
-- here: the procedure does nothing, which means "no risk".
DROP PROCEDURE IF EXISTS `cari_risk_kontrol`
GO
CREATE PROCEDURE `cari_risk_kontrol`(IN `P_CariId` INT, IN `P_Durum` INT)
CONTAINS SQL
BEGIN
END
GO

-- Saves a customer of any kind: an existing id is updated, anything else inserted. Every write sets
-- MblUpdate to 0 so the phones take the change. Returns the customer's id (the insert's own id).
DROP FUNCTION IF EXISTS `cari_iu`
GO
CREATE FUNCTION `cari_iu`(
  `P_CariId` INT, `P_CariTip` INT, `P_CariKod` VARCHAR(30), `P_Unvani` VARCHAR(100), `P_Adres` VARCHAR(1000),
  `P_CaddeId` INT, `P_MahalleId` INT, `P_IlceId` INT, `P_IlId` INT, `P_UlkeId` INT, `P_PostaKodu` VARCHAR(30),
  `P_VDaire` VARCHAR(30), `P_VNo` VARCHAR(15), `P_YTcKimlik` VARCHAR(20), `P_Yetkili` VARCHAR(100),
  `P_YUnvan` VARCHAR(100), `P_YDepartman` VARCHAR(100), `P_YEPosta` VARCHAR(100), `P_YTelefon` VARCHAR(30),
  `P_YFaks` VARCHAR(30), `P_YCep` VARCHAR(30), `P_DovizId` INT, `P_FiyatTipi` INT, `P_Notlar` MEDIUMTEXT,
  `P_Tevkifat` INT, `P_OranPay` INT, `P_OranPayda` INT, `P_TevMinimum` INT, `P_TevTutar` DOUBLE,
  `P_RiskLimit1` DOUBLE, `P_RiskLimit2` DOUBLE, `P_MobilFatura` INT, `P_SorumluPerId` INT,
  `P_FaturaAyList` VARCHAR(255), `P_isEFatura` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_CariId` > 0 AND EXISTS (SELECT 1 FROM `cari` WHERE `CariId` = `P_CariId`) THEN
    UPDATE `cari`
       SET `CariTip` = `P_CariTip`, `CariKod` = `P_CariKod`, `Unvani` = `P_Unvani`, `Adres` = `P_Adres`,
           `CaddeId` = `P_CaddeId`, `MahalleId` = `P_MahalleId`, `IlceId` = `P_IlceId`, `IlId` = `P_IlId`,
           `UlkeId` = `P_UlkeId`, `PostaKodu` = `P_PostaKodu`, `VDaire` = `P_VDaire`, `VNo` = `P_VNo`,
           `YTcKimlik` = `P_YTcKimlik`, `Yetkili` = `P_Yetkili`, `YUnvan` = `P_YUnvan`, `YDepartman` = `P_YDepartman`,
           `YEPosta` = `P_YEPosta`, `YTelefon` = `P_YTelefon`, `YFaks` = `P_YFaks`, `YCep` = `P_YCep`,
           `DovizId` = `P_DovizId`, `FiyatTipi` = `P_FiyatTipi`, `Notlar` = `P_Notlar`, `Tevkifat` = `P_Tevkifat`,
           `OranPay` = `P_OranPay`, `OranPayda` = `P_OranPayda`, `TevMinimum` = `P_TevMinimum`,
           `TevTutar` = `P_TevTutar`, `RiskLimit1` = `P_RiskLimit1`, `RiskLimit2` = `P_RiskLimit2`,
           `MobilFatura` = `P_MobilFatura`, `SorumluPerId` = `P_SorumluPerId`, `FaturaAyList` = `P_FaturaAyList`,
           `isEFaturaUser` = `P_isEFatura`, `MblUpdate` = 0
     WHERE `CariId` = `P_CariId`;
    SET vId = `P_CariId`;
  ELSE
    INSERT INTO `cari` (`CariTip`, `CariKod`, `Unvani`, `Adres`, `CaddeId`, `MahalleId`, `IlceId`, `IlId`, `UlkeId`,
                        `PostaKodu`, `VDaire`, `VNo`, `YTcKimlik`, `Yetkili`, `YUnvan`, `YDepartman`, `YEPosta`,
                        `YTelefon`, `YFaks`, `YCep`, `DovizId`, `FiyatTipi`, `Notlar`, `Tevkifat`, `OranPay`,
                        `OranPayda`, `TevMinimum`, `TevTutar`, `RiskLimit1`, `RiskLimit2`, `MobilFatura`,
                        `SorumluPerId`, `FaturaAyList`, `isEFaturaUser`, `MblUpdate`)
    VALUES (`P_CariTip`, `P_CariKod`, `P_Unvani`, `P_Adres`, `P_CaddeId`, `P_MahalleId`, `P_IlceId`, `P_IlId`,
            `P_UlkeId`, `P_PostaKodu`, `P_VDaire`, `P_VNo`, `P_YTcKimlik`, `P_Yetkili`, `P_YUnvan`, `P_YDepartman`,
            `P_YEPosta`, `P_YTelefon`, `P_YFaks`, `P_YCep`, `P_DovizId`, `P_FiyatTipi`, `P_Notlar`, `P_Tevkifat`,
            `P_OranPay`, `P_OranPayda`, `P_TevMinimum`, `P_TevTutar`, `P_RiskLimit1`, `P_RiskLimit2`,
            `P_MobilFatura`, `P_SorumluPerId`, `P_FaturaAyList`, `P_isEFatura`, 0);
    SET vId = LAST_INSERT_ID();
  END IF;
  -- Only this customer's counts can have changed: a new customer has no sites yet.
  CALL `cari_tesis_sayi_guncelle`(vId);
  CALL `cari_risk_kontrol`(vId, 0);
  RETURN vId;
END
GO

-- The customer lists' source: the customer with the names of its address codes, its site counts and
-- its responsible staff member.
CREATE OR REPLACE VIEW `cari_list_vw` AS
SELECT c.`CariId`, c.`CariTip`, c.`isEFaturaUser`, c.`IBAN`, c.`CariKod`, c.`Unvani`, c.`Adres`, c.`MERSIS`,
       c.`CaddeId`, kc.`KodAciklama` AS `CaddeAdi`, c.`MahalleId`, km.`KodAciklama` AS `MahalleAdi`,
       c.`IlceId`, ki.`KodAciklama` AS `IlceAdi`, c.`IlId`, kl.`KodAciklama` AS `IlAdi`,
       c.`UlkeId`, ku.`KodAciklama` AS `UlkeAdi`, c.`PostaKodu`, c.`VDaire`, c.`VNo`, c.`YTcKimlik`,
       c.`Yetkili`, c.`YUnvan`, c.`YDepartman`, c.`YEPosta`, c.`YTelefon`, c.`YFaks`, c.`YCep`,
       c.`FiyatTipi`, c.`Tevkifat`, c.`OranPay`, c.`OranPayda`, c.`TevMinimum`, c.`TevTutar`,
       c.`SorumluPerId` AS `PerId`, p.`AdiSoyadi` AS `SorumluPerAdi`,
       IFNULL(s.`TAktif`, 0) AS `TAktif`, IFNULL(s.`TPasif`, 0) AS `TPasif`,
       c.`RiskLimit1`, c.`RiskLimit2`, CONCAT('Fiyat Tipi ', c.`FiyatTipi` + 1) AS `FiyatTipiAck`, c.`Notlar`
  FROM `cari` c
  LEFT JOIN `kodlar` kc ON kc.`KodId` = c.`CaddeId`
  LEFT JOIN `kodlar` km ON km.`KodId` = c.`MahalleId`
  LEFT JOIN `kodlar` ki ON ki.`KodId` = c.`IlceId`
  LEFT JOIN `kodlar` kl ON kl.`KodId` = c.`IlId`
  LEFT JOIN `kodlar` ku ON ku.`KodId` = c.`UlkeId`
  LEFT JOIN `cari_tesis_sayisi` s ON s.`CariId` = c.`CariId`
  LEFT JOIN `personel` p ON p.`PerId` = c.`SorumluPerId` AND c.`SorumluPerId` > 0
GO

-- The indexes the balance views read: the sums per customer from the index alone, the latest
-- collection per customer by look-ups.
ALTER TABLE `ch_carihareket` ADD KEY IF NOT EXISTS `ix_ch_carihareket_bakiye` (`CariId`, `Borc`, `Alacak`),
  ADD KEY IF NOT EXISTS `ix_ch_carihareket_tahsilat` (`KayitTipi`, `CariId`, `Tarih`)
GO

-- The ledger balance per customer (debit minus credit, to the kuruş); customers without movements
-- have no row.
CREATE OR REPLACE VIEW `cari_list_bakiye_vw` AS
SELECT h.`CariId`,
       ROUND(CAST(SUM(h.`Borc`) AS DECIMAL(20,6)), 2) AS `Borc`,
       ROUND(CAST(SUM(h.`Alacak`) AS DECIMAL(20,6)), 2) AS `Alacak`,
       ROUND(CAST(SUM(h.`Borc`) - SUM(h.`Alacak`) AS DECIMAL(20,6)), 2) AS `Bakiye`
  FROM `ch_carihareket` h
 GROUP BY h.`CariId`
GO

-- The latest collection (KayitTipi 2) per customer: the latest date, and of several on that date
-- the last entered. Read through the index (KayitTipi, CariId, Tarih): the latest date per customer
-- and the last id on it are index look-ups, so the list never sorts the whole ledger.
CREATE OR REPLACE VIEW `cari_list_sontahsilat_vw` AS
SELECT l.`CariId`, h.`Tarih` AS `SonTarih`, h.`Alacak` AS `SonTahsilat`, h.`Tahsildar`
  FROM (SELECT m.`CariId`,
               (SELECT MAX(x.`CariHareketId`) FROM `ch_carihareket` x
                 WHERE x.`KayitTipi` = 2 AND x.`CariId` = m.`CariId` AND x.`Tarih` <=> m.`SonTarih`) AS `Id`
          FROM (SELECT `CariId`, MAX(`Tarih`) AS `SonTarih` FROM `ch_carihareket` WHERE `KayitTipi` = 2
                 GROUP BY `CariId`) m) l
  JOIN `ch_carihareket` h ON h.`CariHareketId` = l.`Id`
GO

-- Service lines recorded on fault and maintenance records and not yet invoiced, per customer: each
-- line's amount in lira with its VAT, every part rounded to the kuruş.
CREATE OR REPLACE VIEW `cari_faturalanmamis_vw` AS
SELECT t.`CariId`,
       SUM(ROUND(CAST(d.`Adet` * d.`BirimFiyat` * IFNULL(NULLIF(d.`DovizKur`, 0), 1) AS DECIMAL(20,6)), 2)
           + ROUND(CAST(ROUND(CAST(d.`Adet` * d.`BirimFiyat` * IFNULL(NULLIF(d.`DovizKur`, 0), 1) AS DECIMAL(20,6)), 2)
                        * d.`Kdv` / 100 AS DECIMAL(20,6)), 2)) AS `Tutar`
  FROM `arzbkm_detay` d
  JOIN `tesis` t ON t.`TesisId` = d.`TesisId`
 WHERE d.`KayitTipi` = 0 AND d.`FaturaDetayId` = 0 AND d.`ArzBkmId` > 0 AND d.`Garanti` = 0
 GROUP BY t.`CariId`
GO

-- The risk check's figures: the two limits, the invoiced debt (ledger balance, Bakiye1) and the
-- value of the service lines not yet invoiced (Bakiye2).
CREATE OR REPLACE VIEW `cari_bakiyeler` AS
SELECT c.`CariId`, c.`RiskLimit1`, c.`RiskLimit2`,
       IFNULL(b.`Bakiye`, 0) AS `Bakiye1`, IFNULL(f.`Tutar`, 0) AS `Bakiye2`
  FROM `cari` c
  LEFT JOIN `cari_list_bakiye_vw` b ON b.`CariId` = c.`CariId`
  LEFT JOIN `cari_faturalanmamis_vw` f ON f.`CariId` = c.`CariId`
GO
