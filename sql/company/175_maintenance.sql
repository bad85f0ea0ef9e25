-- Company database: periodic maintenance and the safety checklists. The maintenance save and its fee
-- line, the rebuild of the maintenance months, the checklist of a month and the keys that keep the
-- checklist rows single.

-- --- checklist rows: one per site, criterion, stop and month ----------------------------------------
-- Rows written before the key: of a repeated (site, criterion, stop, year, month) the newest row stays.
DELETE c FROM `bakimkriter_kontrol` c
  JOIN (SELECT `TesisId`, `KontrolId`, `Kat`, `Yil`, `Ay`, MAX(`Id`) AS `Son` FROM `bakimkriter_kontrol`
         GROUP BY `TesisId`, `KontrolId`, `Kat`, `Yil`, `Ay` HAVING COUNT(*) > 1) d
    ON d.`TesisId` = c.`TesisId` AND d.`KontrolId` = c.`KontrolId` AND d.`Kat` = c.`Kat` AND d.`Yil` = c.`Yil`
   AND d.`Ay` = c.`Ay`
 WHERE c.`Id` <> d.`Son`
GO
ALTER TABLE `bakimkriter_kontrol`
  ADD UNIQUE KEY IF NOT EXISTS `uq_bakimkriter_kontrol` (`TesisId`, `KontrolId`, `Kat`, `Yil`, `Ay`)
GO

-- A criterion is checked every Ay months (month MOD Ay = 0), so the period is at least 1.
UPDATE `bakimkriter_kriter` SET `Ay` = 1 WHERE `Ay` < 1
GO
ALTER TABLE `bakimkriter_kriter` DROP CONSTRAINT IF EXISTS `ck_bakimkriter_kriter_Ay`
GO
ALTER TABLE `bakimkriter_kriter` ADD CONSTRAINT `ck_bakimkriter_kriter_Ay` CHECK (`Ay` >= 1)
GO

-- --- the maintenance fee line ---------------------------------------------------------------------------
-- Adds the maintenance-fee line of the record's month and returns its id; 0 when the record already has
-- the maintenance item's line of that month (other lines of the month, such as fitted parts, do not
-- count); -1 when the site's currency is foreign, no rate is given (P_Kur <= 0) and none is stored for
-- the record's date: a foreign amount is never taken at rate 1, the caller asks for the rate.
-- The fee is the site's special fee whose period holds the 1st of the month (the same day the service
-- invoicing matches on), else the site's fee. A month invoiced before the visit links the new line to
-- that invoice line, so the month is not billed twice; cancelled invoices do not count.
-- The record row is locked first: two workstations adding the fee at once run one after the other.
DROP FUNCTION IF EXISTS `arzbkm_bakim_ucreti`
GO
CREATE FUNCTION `arzbkm_bakim_ucreti`(`P_ArzBkmId` INT, `P_StokId` INT, `P_StokKodu` VARCHAR(50),
                                      `P_BkmAck` VARCHAR(255), `P_Kdv` INT, `P_Kur` DOUBLE) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vTesisId INT DEFAULT NULL;
  DECLARE vAy INT DEFAULT 0;
  DECLARE vTarih DATE DEFAULT NULL;
  DECLARE vFisNo VARCHAR(30) DEFAULT NULL;
  DECLARE vGun DATE;
  DECLARE vUcret DOUBLE DEFAULT 0;
  DECLARE vDovizId INT DEFAULT 1;
  DECLARE vDovizTipi VARCHAR(3) DEFAULT 'TL';
  DECLARE vKur DOUBLE DEFAULT NULL;
  DECLARE vFaturaId INT DEFAULT 0;
  DECLARE vFaturaDetayId INT DEFAULT 0;
  DECLARE vAdi VARCHAR(255);

  SELECT `TesisId`, `BakimAy`, `Tarih`, `FisNo` INTO vTesisId, vAy, vTarih, vFisNo
    FROM `arzbkm` WHERE `ArzBkmId` = `P_ArzBkmId` AND `KayitTipi` = 1 FOR UPDATE;
  IF vTesisId IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bakım kaydı bulunamadı; başka bir kullanıcı silmiş olabilir.';
  END IF;
  IF NOT (vAy BETWEEN 1 AND 12) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bakım Ayını Seçiniz!';
  END IF;
  IF `P_StokId` IS NULL OR `P_StokId` <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bakım ücreti için stok kartı tanımlı değil (Ayarlar: Bakım Kodu).';
  END IF;
  IF EXISTS (SELECT 1 FROM `arzbkm_detay` WHERE `ArzBkmId` = `P_ArzBkmId` AND `KayitTipi` = 0
                AND `StokId` = `P_StokId` AND `BakimAy` = vAy) THEN
    RETURN 0;
  END IF;

  SET vTarih = IFNULL(vTarih, CURDATE());
  SET vGun = MAKEDATE(YEAR(vTarih), 1) + INTERVAL (vAy - 1) MONTH;
  SELECT `DovizId`, `BakimUcret` INTO vDovizId, vUcret FROM `tesis` WHERE `TesisId` = vTesisId;
  SET vUcret = IFNULL((SELECT u.`Ucret` FROM `tesis_bakimucret` u
                        WHERE u.`TesisId` = vTesisId AND u.`BaslamaTarihi` <= vGun AND u.`BitisTarihi` >= vGun
                        ORDER BY u.`BaslamaTarihi` DESC, u.`BakimUcretId` DESC LIMIT 1), IFNULL(vUcret, 0));

  IF IFNULL(vDovizId, 0) <= 1 THEN
    SET vDovizId = 1, vKur = 1;
  ELSEIF IFNULL(`P_Kur`, 0) > 0 THEN
    SET vKur = `P_Kur`;
  ELSE
    SET vKur = (SELECT `Kur` FROM `dovizkur` WHERE `DovizId` = vDovizId AND `Tarih` = vTarih AND `Kur` > 0 LIMIT 1);
    IF vKur IS NULL THEN
      RETURN -1;
    END IF;
  END IF;
  SET vDovizTipi = IFNULL((SELECT `DovizTipi` FROM `doviz` WHERE `DovizId` = vDovizId), 'TL');

  SET vFaturaDetayId = IFNULL((SELECT MIN(d.`FaturaDetayId`)
                                 FROM `ch_faturadetay` d JOIN `ch_fatura` f ON f.`FaturaId` = d.`FaturaId` AND f.`FaturaDurum` = 1
                                WHERE d.`StokId` = `P_StokId` AND d.`TesisId` = vTesisId AND d.`BakimAy` = vAy), 0);
  SET vFaturaId = IFNULL((SELECT `FaturaId` FROM `ch_faturadetay` WHERE `FaturaDetayId` = vFaturaDetayId), 0);

  SET vAdi = LEFT(TRIM(CONCAT(arzbkm_ay_adi(vAy), ' ', IFNULL(`P_BkmAck`, ''))), 255);
  INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `FaturaId`, `FaturaDetayId`, `KayitTipi`, `Tarih`, `BakimAy`, `StokId`,
                              `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`, `Garanti`, `BirimFiyat`, `DovizTipi`,
                              `DovizKur`, `Adet`, `Kdv`, `Aciklama`)
  VALUES (`P_ArzBkmId`, vTesisId, IFNULL(vFaturaId, 0), IFNULL(vFaturaDetayId, 0), 0, vTarih, vAy, `P_StokId`,
          `P_StokKodu`, vAdi, 'AD', 0, 0, vUcret, vDovizTipi, vKur, 1, IFNULL(`P_Kdv`, 0),
          CONCAT(IFNULL(vFisNo, ''), ' Nolu Bakım Fişi'));
  RETURN LAST_INSERT_ID();
END
GO

-- Writes a maintenance record (KayitTipi 1). With P_BakimEkle 1 the month's fee line is added when the
-- record has none (an existing one, perhaps edited by hand, stays as it is); with a foreign currency
-- and no rate of the day no line is added, and the caller tells the user to add it with the fee button.
DROP FUNCTION IF EXISTS `arzBkm_bakim_iu`
GO
CREATE FUNCTION `arzBkm_bakim_iu`(
  `P_ArzBkmId` INT, `P_FisNo` VARCHAR(30), `P_Tarih` VARCHAR(10), `P_TesisId` INT, `P_PerId` INT,
  `P_GidisSaat` VARCHAR(19), `P_GelisSaat` VARCHAR(19), `P_SonucId` INT, `P_SonucAck` TEXT, `P_BakimAy` INT,
  `P_Aciklama` TEXT, `P_FisTeslimAlan` VARCHAR(100), `P_BakimEkle` INT, `P_BakimId` INT, `P_BakimKod` VARCHAR(50),
  `P_BakimAck` VARCHAR(255), `P_BakimKdv` INT, `P_ServisDisiDevreyeAl` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT IFNULL(`P_ArzBkmId`, 0);
  DECLARE vSatir INT DEFAULT 0;
  DECLARE vStokAdi VARCHAR(255) DEFAULT '';
  IF vId = 0 THEN
    INSERT INTO `arzbkm` (`KayitTipi`, `FisNo`, `Tarih`, `TesisId`, `PerId`, `GidisSaat`, `GelisSaat`, `SonucId`, `SonucAck`,
                          `BakimAy`, `Aciklama`, `FisTeslimAlan`)
    VALUES (1, `P_FisNo`, NULLIF(`P_Tarih`, ''), `P_TesisId`, IFNULL(`P_PerId`, 0), NULLIF(`P_GidisSaat`, ''),
            NULLIF(`P_GelisSaat`, ''), IFNULL(`P_SonucId`, 0), `P_SonucAck`, IFNULL(`P_BakimAy`, 0), `P_Aciklama`,
            `P_FisTeslimAlan`);
    SET vId = LAST_INSERT_ID();
  ELSE
    UPDATE `arzbkm` SET `FisNo` = `P_FisNo`, `Tarih` = NULLIF(`P_Tarih`, ''), `TesisId` = `P_TesisId`,
           `PerId` = IFNULL(`P_PerId`, 0), `GidisSaat` = NULLIF(`P_GidisSaat`, ''), `GelisSaat` = NULLIF(`P_GelisSaat`, ''),
           `SonucId` = IFNULL(`P_SonucId`, 0), `SonucAck` = `P_SonucAck`, `BakimAy` = IFNULL(`P_BakimAy`, 0),
           `Aciklama` = `P_Aciklama`, `FisTeslimAlan` = `P_FisTeslimAlan`
     WHERE `ArzBkmId` = vId AND `KayitTipi` IN (1, 3);
    IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM `arzbkm` WHERE `ArzBkmId` = vId) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bakım kaydı bulunamadı; başka bir kullanıcı silmiş olabilir.';
    END IF;
  END IF;
  IF IFNULL(`P_BakimEkle`, 0) = 1 AND IFNULL(`P_BakimId`, 0) > 0 AND IFNULL(`P_BakimAy`, 0) BETWEEN 1 AND 12 THEN
    SELECT IFNULL(MAX(`StokAdi`), '') INTO vStokAdi FROM `dp_stok` WHERE `StokId` = `P_BakimId`;
    SET vSatir = `arzbkm_bakim_ucreti`(vId, `P_BakimId`, `P_BakimKod`, vStokAdi, `P_BakimKdv`, 0);
  END IF;
  CALL `arzbkm_servis_durumu`(`P_TesisId`, vId, `P_SonucId`, `P_ServisDisiDevreyeAl`);
  RETURN vId;
END
GO

-- --- the maintenance months ----------------------------------------------------------------------------
-- Rebuilds tesis_bakimay for the working year P_Yil (the year of the company database, not the
-- calendar year): every site whose contract is not ended gets a row; months before the contract's
-- start in that year are 2, months with a maintenance record are 1, the rest 0. One transaction: a
-- failure leaves the table as it was.
DROP PROCEDURE IF EXISTS `tesis_bakimay_yenile`
GO
CREATE PROCEDURE `tesis_bakimay_yenile`(`P_Yil` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    RESIGNAL;
  END;
  START TRANSACTION;
  DELETE FROM `tesis_bakimay`;
  INSERT INTO `tesis_bakimay` (`TesisId`, `BakimAy1`, `BakimAy2`, `BakimAy3`, `BakimAy4`, `BakimAy5`, `BakimAy6`,
                               `BakimAy7`, `BakimAy8`, `BakimAy9`, `BakimAy10`, `BakimAy11`, `BakimAy12`)
  SELECT t.`TesisId`,
         IF(FIND_IN_SET('1', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 1, 2, 0)),
         IF(FIND_IN_SET('2', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 2, 2, 0)),
         IF(FIND_IN_SET('3', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 3, 2, 0)),
         IF(FIND_IN_SET('4', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 4, 2, 0)),
         IF(FIND_IN_SET('5', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 5, 2, 0)),
         IF(FIND_IN_SET('6', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 6, 2, 0)),
         IF(FIND_IN_SET('7', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 7, 2, 0)),
         IF(FIND_IN_SET('8', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 8, 2, 0)),
         IF(FIND_IN_SET('9', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 9, 2, 0)),
         IF(FIND_IN_SET('10', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 10, 2, 0)),
         IF(FIND_IN_SET('11', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 11, 2, 0)),
         IF(FIND_IN_SET('12', m.`Aylar`), 1, IF(YEAR(t.`SBaslama`) = `P_Yil` AND MONTH(t.`SBaslama`) > 12, 2, 0))
    FROM `tesis` t
    LEFT JOIN (SELECT `TesisId`, GROUP_CONCAT(DISTINCT `BakimAy`) AS `Aylar` FROM `arzbkm`
                WHERE `KayitTipi` = 1 AND `BakimAy` BETWEEN 1 AND 12 GROUP BY `TesisId`) m ON m.`TesisId` = t.`TesisId`
   WHERE t.`SFesih` >= CURDATE();
  COMMIT;
END
GO

-- --- the checklist of a month --------------------------------------------------------------------------
-- The checklist of a site for one month. A criterion applies when it and its group are not deleted,
-- the site's elevator type is among its types and the month is a multiple of its period. Shown are the
-- applicable criteria, and also those that must stay in view: an open nonconformity carried from an
-- earlier month, or a row of this month or of the month before. Each row is this month's row, else
-- the newest earlier row of the year carried forward (result, reasons, first record; KriterKontrolId
-- 0 then), else a new conforming row. Floor-check criteria give one row per stop of the site.
DROP PROCEDURE IF EXISTS `bakimkriter_kontrol_getir`
GO
CREATE PROCEDURE `bakimkriter_kontrol_getir`(`P_TesisId` INT, `P_Yil` INT, `P_Ay` INT)
READS SQL DATA
BEGIN
  SELECT k.`Ust_Id`, k.`Id` AS `KontrolId`, k.`Adi` AS `KriterAdi`,
         IF(x.`Ay` = `P_Ay`, x.`Id`, 0) AS `KriterKontrolId`, s.`Kat`, `P_Yil` AS `Yil`, `P_Ay` AS `Ay`,
         k.`GuvenlikSinifi`, IFNULL(x.`IlkArzBkmId`, 0) AS `IlkArzBkmId`, IFNULL(x.`Sonuc`, 0) AS `Sonuc`,
         ELT(IFNULL(x.`Sonuc`, 0) + 1, 'Uygun', 'Uygun Değil', 'Uygulama Yok') AS `SonucAck`,
         x.`Diger`, x.`SebepAckList`, x.`SebepIdList`
    FROM `bakimkriter_kriter` k
    JOIN `bakimkriter_grup` g ON g.`Id` = k.`Ust_Id` AND g.`Sil` = 0
    JOIN `tesis` t ON t.`TesisId` = `P_TesisId`
    JOIN (SELECT 0 AS `Kat` UNION ALL
          SELECT seq.n FROM (SELECT a.n + 10 * b.n + 1 AS n
                               FROM (SELECT 0 n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
                                     UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a
                               JOIN (SELECT 0 n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
                                     UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b) seq) s
      ON (g.`Kat_Kontrol` = 0 AND s.`Kat` = 0) OR (g.`Kat_Kontrol` = 1 AND s.`Kat` BETWEEN 1 AND t.`Durak`)
    LEFT JOIN (SELECT c.*, ROW_NUMBER() OVER (PARTITION BY c.`KontrolId`, c.`Kat` ORDER BY c.`Ay` DESC, c.`Id` DESC) AS rn
                 FROM `bakimkriter_kontrol` c
                WHERE c.`TesisId` = `P_TesisId` AND c.`Yil` = `P_Yil` AND c.`Ay` <= `P_Ay`) x
      ON x.`KontrolId` = k.`Id` AND x.`Kat` = s.`Kat` AND x.rn = 1
   WHERE k.`Sil` = 0
     AND ((k.`Ay` >= 1 AND `P_Ay` MOD k.`Ay` = 0
           AND EXISTS (SELECT 1 FROM `bakimkriter_kriter_tip` kt WHERE kt.`KriterId` = k.`Id` AND kt.`AsansorTipi` = t.`TipId`))
          OR x.`Sonuc` = 1 OR x.`Ay` >= `P_Ay` - 1)
   ORDER BY g.`SiraNo`, k.`SiraNo`, s.`Kat`;
END
GO
