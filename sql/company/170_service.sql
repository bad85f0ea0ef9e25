-- Company database: what the server does for service records. The saving functions of fault and
-- maintenance records, their lines and the warnings; the unique keys behind voucher numbers and the
-- one maintenance visit per site and month; the triggers that keep the stock movement of each part
-- line, the durations (arzbkmsure_ist), the site's maintenance months (tesis_bakimay) and the phones'
-- change notices; the delete of a record with everything that hangs on it; the procedures that fill
-- the job sheets' work tables (TEMPORARY tables of the calling connection).

-- --- unique voucher numbers and one maintenance visit per site and month ----------------------------
-- FisNoKilit is 1 on a fault or maintenance record with a real number (not empty, not "0") and NULL
-- otherwise; BakimKilit is 1 on a maintenance record. The unique keys over them refuse a second such
-- row (error 1062) from any workstation, while records without a number and carried-over records
-- repeat freely.
ALTER TABLE `arzbkm` ADD COLUMN IF NOT EXISTS `FisNoKilit` TINYINT NULL DEFAULT NULL
GO
ALTER TABLE `arzbkm` ADD COLUMN IF NOT EXISTS `BakimKilit` TINYINT NULL DEFAULT NULL
GO
-- No trigger of the table runs while the guards are filled in (an upgrade must not send every
-- record to the phones again); the triggers are made anew below.
DROP TRIGGER IF EXISTS `arzbkm_kilit_bi`
GO
DROP TRIGGER IF EXISTS `arzbkm_kilit_bu`
GO
DROP TRIGGER IF EXISTS `arzbkm_au`
GO
-- Records written before the keys: the first of a repeated number (or of a repeated month) keeps the
-- guard, the others get it back with their next save, which the key then refuses as "in use".
UPDATE `arzbkm`
   SET `FisNo` = NULLIF(TRIM(IFNULL(`FisNo`, '')), ''),
       `FisNoKilit` = IF(`KayitTipi` IN (0, 1) AND IFNULL(NULLIF(TRIM(IFNULL(`FisNo`, '')), ''), '0') <> '0', 1, NULL),
       `BakimKilit` = IF(`KayitTipi` = 1, 1, NULL)
GO
UPDATE `arzbkm` a
  JOIN (SELECT `KayitTipi`, `FisNo`, MIN(`ArzBkmId`) AS `Ilk` FROM `arzbkm` WHERE `FisNoKilit` = 1
         GROUP BY `KayitTipi`, `FisNo` HAVING COUNT(*) > 1) d ON d.`KayitTipi` = a.`KayitTipi` AND d.`FisNo` = a.`FisNo`
   SET a.`FisNoKilit` = NULL
 WHERE a.`ArzBkmId` <> d.`Ilk`
GO
UPDATE `arzbkm` a
  JOIN (SELECT `TesisId`, `BakimAy`, MIN(`ArzBkmId`) AS `Ilk` FROM `arzbkm` WHERE `BakimKilit` = 1
         GROUP BY `TesisId`, `BakimAy` HAVING COUNT(*) > 1) d ON d.`TesisId` = a.`TesisId` AND d.`BakimAy` = a.`BakimAy`
   SET a.`BakimKilit` = NULL
 WHERE a.`ArzBkmId` <> d.`Ilk` AND a.`BakimKilit` = 1
GO
ALTER TABLE `arzbkm` ADD UNIQUE KEY IF NOT EXISTS `uq_arzbkm_FisNo` (`KayitTipi`, `FisNo`, `FisNoKilit`)
GO
ALTER TABLE `arzbkm` ADD UNIQUE KEY IF NOT EXISTS `uq_arzbkm_BakimAy` (`TesisId`, `BakimAy`, `BakimKilit`)
GO
CREATE TRIGGER `arzbkm_kilit_bi` BEFORE INSERT ON `arzbkm` FOR EACH ROW
BEGIN
  SET NEW.`FisNo` = NULLIF(TRIM(IFNULL(NEW.`FisNo`, '')), '');
  SET NEW.`FisNoKilit` = IF(NEW.`KayitTipi` IN (0, 1) AND IFNULL(NEW.`FisNo`, '0') <> '0', 1, NULL);
  SET NEW.`BakimKilit` = IF(NEW.`KayitTipi` = 1, 1, NULL);
END
GO
CREATE TRIGGER `arzbkm_kilit_bu` BEFORE UPDATE ON `arzbkm` FOR EACH ROW
BEGIN
  SET NEW.`FisNo` = NULLIF(TRIM(IFNULL(NEW.`FisNo`, '')), '');
  SET NEW.`FisNoKilit` = IF(NEW.`KayitTipi` IN (0, 1) AND IFNULL(NEW.`FisNo`, '0') <> '0', 1, NULL);
  SET NEW.`BakimKilit` = IF(NEW.`KayitTipi` = 1, 1, NULL);
END
GO
-- The lists read the newest progress event of a record's staff member.
ALTER TABLE `arzbkm_islemsure` ADD KEY IF NOT EXISTS `ix_arzbkm_islemsure_son` (`ArzBkmId`, `PerId`, `BaslatSure`, `IslemTip`)
GO

-- --- texts and durations -----------------------------------------------------------------------------
DROP FUNCTION IF EXISTS `arzbkm_ay_adi`
GO
CREATE FUNCTION `arzbkm_ay_adi`(`P_Ay` INT) RETURNS VARCHAR(20)
DETERMINISTIC
  RETURN ELT(`P_Ay`, 'OCAK', 'ŞUBAT', 'MART', 'NİSAN', 'MAYIS', 'HAZİRAN', 'TEMMUZ', 'AĞUSTOS', 'EYLÜL', 'EKİM',
             'KASIM', 'ARALIK')
GO

-- A stored time stamp that is missing (empty or a zero date) reads as NULL.
DROP FUNCTION IF EXISTS `arzbkm_zaman`
GO
CREATE FUNCTION `arzbkm_zaman`(`P_Zaman` VARCHAR(30)) RETURNS DATETIME
DETERMINISTIC
  RETURN IF(TRIM(IFNULL(`P_Zaman`, '')) = '' OR TRIM(`P_Zaman`) LIKE '0000%', NULL, CAST(`P_Zaman` AS DATETIME))
GO

-- The text of a duration, counted as a magnitude: weeks, days, then hours and minutes; a fault
-- (P_Bakim 0) reads "1:05 Saat" or "40 Dakika", a maintenance visit (1) "2:5 Saat" or "00:40 Saat".
-- NULL when an end point is missing.
DROP FUNCTION IF EXISTS `arzbkm_sure_metin`
GO
CREATE FUNCTION `arzbkm_sure_metin`(`P_Bas` DATETIME, `P_Bit` DATETIME, `P_Bakim` INT)
RETURNS VARCHAR(50)
DETERMINISTIC
BEGIN
  DECLARE s DATETIME;
  DECLARE e DATETIME;
  DECLARE w, d, h, m INT;
  DECLARE t VARCHAR(50) DEFAULT '';
  IF `P_Bas` IS NULL OR `P_Bit` IS NULL THEN
    RETURN NULL;
  END IF;
  SET s = LEAST(`P_Bas`, `P_Bit`), e = GREATEST(`P_Bas`, `P_Bit`);
  SET w = TIMESTAMPDIFF(WEEK, s, e);
  IF w > 0 THEN SET t = CONCAT(w, ' Hafta '), s = s + INTERVAL (7 * w) DAY; END IF;
  SET d = TIMESTAMPDIFF(DAY, s, e);
  IF d > 0 THEN SET t = CONCAT(t, d, ' Gün '), s = s + INTERVAL d DAY; END IF;
  SET h = TIMESTAMPDIFF(HOUR, s, e);
  IF h > 0 THEN SET s = s + INTERVAL h HOUR; END IF;
  SET m = TIMESTAMPDIFF(MINUTE, s, e);
  IF `P_Bakim` = 1 THEN
    RETURN CONCAT(t, IF(h > 0, CONCAT(h, ':'), '00:'), IF(m > 0, m, '00'), ' Saat');
  END IF;
  RETURN CONCAT(t, IF(h > 0, CONCAT(h, ':'), ''), IF(m <= 0, '00', IF(h > 0, LPAD(m, 2, '0'), m)),
                IF(h > 0, ' Saat', ' Dakika'));
END
GO

-- Writes the durations of one record into arzbkmsure_ist.
DROP PROCEDURE IF EXISTS `arzbkmsure_ist_yaz`
GO
CREATE PROCEDURE `arzbkmsure_ist_yaz`(`P_ArzBkmId` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vTip, vTesis, vAy INT;
  DECLARE vCagri, vGidis, vGelis DATETIME;
  DECLARE vSapma INT DEFAULT NULL;
  SELECT `KayitTipi`, `TesisId`, `BakimAy`,
         IF(`Tarih` IS NULL OR `Saat` IS NULL, NULL, arzbkm_zaman(CONCAT(`Tarih`, ' ', `Saat`))),
         arzbkm_zaman(`GidisSaat`), arzbkm_zaman(`GelisSaat`)
    INTO vTip, vTesis, vAy, vCagri, vGidis, vGelis
    FROM `arzbkm` WHERE `ArzBkmId` = `P_ArzBkmId`;
  IF vTip IN (1, 3) THEN
    SET vSapma = (SELECT ABS(DATEDIFF(arzbkm_zaman(`TmmTarih`), arzbkm_zaman(`PlanTarih`)))
                    FROM `ikazemir` WHERE `TesisId` = vTesis AND `BakimAyi` = vAy AND vAy > 0
                   ORDER BY `IkazEmirId` DESC LIMIT 1);
    REPLACE INTO `arzbkmsure_ist` (`ArzBkmId`, `SureMudahale`, `SureCalisma`, `SureIslem`, `BakimAyAck`, `PlanSapma`)
    VALUES (`P_ArzBkmId`, NULL, NULL, arzbkm_sure_metin(vGidis, vGelis, 1), arzbkm_ay_adi(vAy), vSapma);
  ELSEIF vTip IS NOT NULL THEN
    REPLACE INTO `arzbkmsure_ist` (`ArzBkmId`, `SureMudahale`, `SureCalisma`, `SureIslem`, `BakimAyAck`, `PlanSapma`)
    VALUES (`P_ArzBkmId`, arzbkm_sure_metin(vCagri, vGidis, 0), arzbkm_sure_metin(vGidis, vGelis, 0),
            arzbkm_sure_metin(vCagri, vGelis, 0), NULL, NULL);
  END IF;
END
GO

-- --- phones' change notices --------------------------------------------------------------------------
-- Queues a change notice for the devices of a staff member (every device for staff 0); the devices
-- are those of the central database.
DROP PROCEDURE IF EXISTS `mobil_kontrol_iu`
GO
CREATE PROCEDURE `mobil_kontrol_iu`(`P_PerId` INT, `P_KayitTipi` INT, `P_KayitState` INT, `P_KayitId` INT)
MODIFIES SQL DATA
BEGIN
  DELETE FROM `mobil_kontrol` WHERE `Sonuc` IS NULL AND `KayitId` = `P_KayitId` AND `KayitTipi` = `P_KayitTipi`
     AND `KayitState` = `P_KayitState`;
  IF `P_KayitId` > 0 THEN
    IF `P_KayitState` = 3 THEN
      DELETE FROM `mobil_kontrol` WHERE `KayitTipi` = `P_KayitTipi` AND `KayitId` = `P_KayitId` AND `KayitState` IN (1, 2);
    END IF;
    INSERT INTO `mobil_kontrol` (`Tarih`, `PerId`, `CihazId`, `KayitTipi`, `KayitState`, `KayitId`, `KayitTipiAck`, `KayitStateAck`)
    SELECT NOW(), m.`Per_Id`, m.`SeriNo`, `P_KayitTipi`, `P_KayitState`, `P_KayitId`,
           CASE `P_KayitTipi` WHEN 101 THEN 'cari' WHEN 201 THEN 'tesis' WHEN 202 THEN 'tesis_barkod'
             WHEN 301 THEN 'ikazemir' WHEN 302 THEN 'ariza' WHEN 303 THEN 'bakim' WHEN 304 THEN 'ikazemir_bakimuyar'
             WHEN 401 THEN 'dp_stok' WHEN 501 THEN 'personel' WHEN 601 THEN 'bakimkriter_grup'
             WHEN 602 THEN 'bakimkriter_kriter' WHEN 603 THEN 'bakimkriter_kriter_tip' WHEN 604 THEN 'bakimkriter_sebep'
             WHEN 605 THEN 'bakimkriter_standart' WHEN 606 THEN 'bakimkriter_kontrol' WHEN 701 THEN 'sonuc'
             WHEN 801 THEN 'kodlar' WHEN 901 THEN 'tesis_ozellik_marka' WHEN 902 THEN 'tesis_ozellik_model' ELSE '' END,
           CASE `P_KayitState` WHEN 1 THEN 'INSERT' WHEN 2 THEN 'UPDATE' WHEN 3 THEN 'DELETE' ELSE '' END
      FROM #MERKEZ#.`mobil` m
     WHERE (`P_PerId` = 0 OR m.`Per_Id` = `P_PerId`);
  END IF;
END
GO

-- --- what follows a record -----------------------------------------------------------------------------
-- The depot a technician's parts go out of: the van of the staff member, depot 0 without one.
DROP FUNCTION IF EXISTS `arzbkm_depo`
GO
CREATE FUNCTION `arzbkm_depo`(`P_PerId` INT) RETURNS INT
READS SQL DATA
  RETURN IF(IFNULL(`P_PerId`, 0) > 0, IFNULL((SELECT MIN(`DepoId`) FROM `dp_depo` WHERE `PerId` = `P_PerId`), 0), 0)
GO

-- Marks month P_Ay of the site as maintained (P_Durum 1) or no longer maintained (0). A month that
-- loses its record goes back to 2 when it lies before the contract's start in the record's year (the
-- rule of the rebuild, tesis_bakimay_yenile), else to 0 (due).
DROP PROCEDURE IF EXISTS `tesis_bakimay_isaretle`
GO
CREATE PROCEDURE `tesis_bakimay_isaretle`(`P_TesisId` INT, `P_Ay` INT, `P_Durum` INT, `P_Yil` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vDeger INT DEFAULT `P_Durum`;
  IF `P_TesisId` > 0 AND `P_Ay` BETWEEN 1 AND 12 THEN
    IF `P_Durum` = 0 AND EXISTS (SELECT 1 FROM `tesis` WHERE `TesisId` = `P_TesisId` AND YEAR(`SBaslama`) = `P_Yil`
                                   AND MONTH(`SBaslama`) > `P_Ay`) THEN
      SET vDeger = 2;
    END IF;
    INSERT IGNORE INTO `tesis_bakimay` (`TesisId`) VALUES (`P_TesisId`);
    UPDATE `tesis_bakimay` SET
      `BakimAy1` = IF(`P_Ay` = 1, vDeger, `BakimAy1`),
      `BakimAy2` = IF(`P_Ay` = 2, vDeger, `BakimAy2`),
      `BakimAy3` = IF(`P_Ay` = 3, vDeger, `BakimAy3`),
      `BakimAy4` = IF(`P_Ay` = 4, vDeger, `BakimAy4`),
      `BakimAy5` = IF(`P_Ay` = 5, vDeger, `BakimAy5`),
      `BakimAy6` = IF(`P_Ay` = 6, vDeger, `BakimAy6`),
      `BakimAy7` = IF(`P_Ay` = 7, vDeger, `BakimAy7`),
      `BakimAy8` = IF(`P_Ay` = 8, vDeger, `BakimAy8`),
      `BakimAy9` = IF(`P_Ay` = 9, vDeger, `BakimAy9`),
      `BakimAy10` = IF(`P_Ay` = 10, vDeger, `BakimAy10`),
      `BakimAy11` = IF(`P_Ay` = 11, vDeger, `BakimAy11`),
      `BakimAy12` = IF(`P_Ay` = 12, vDeger, `BakimAy12`)
     WHERE `TesisId` = `P_TesisId`;
  END IF;
END
GO

DROP TRIGGER IF EXISTS `arzbkm_ai`
GO
CREATE TRIGGER `arzbkm_ai` AFTER INSERT ON `arzbkm` FOR EACH ROW
BEGIN
  CALL `arzbkmsure_ist_yaz`(NEW.`ArzBkmId`);
  IF NEW.`KayitTipi` = 1 THEN
    CALL `tesis_bakimay_isaretle`(NEW.`TesisId`, NEW.`BakimAy`, 1, YEAR(NEW.`Tarih`));
  END IF;
  IF NEW.`KayitTipi` IN (0, 1) THEN
    CALL `mobil_kontrol_iu`(NEW.`PerId`, IF(NEW.`KayitTipi` = 0, 302, 303), 1, NEW.`ArzBkmId`);
  END IF;
END
GO
DROP TRIGGER IF EXISTS `arzbkm_au`
GO
CREATE TRIGGER `arzbkm_au` AFTER UPDATE ON `arzbkm` FOR EACH ROW
BEGIN
  CALL `arzbkmsure_ist_yaz`(NEW.`ArzBkmId`);
  IF OLD.`KayitTipi` = 1 AND (OLD.`TesisId` <> NEW.`TesisId` OR OLD.`BakimAy` <> NEW.`BakimAy` OR NEW.`KayitTipi` <> 1) THEN
    CALL `tesis_bakimay_isaretle`(OLD.`TesisId`, OLD.`BakimAy`, 0, YEAR(OLD.`Tarih`));
  END IF;
  IF NEW.`KayitTipi` = 1 THEN
    CALL `tesis_bakimay_isaretle`(NEW.`TesisId`, NEW.`BakimAy`, 1, YEAR(NEW.`Tarih`));
  END IF;
  -- the stock movements of the lines carry the voucher number, date, site and van depot
  IF NOT (OLD.`FisNo` <=> NEW.`FisNo`) OR OLD.`PerId` <> NEW.`PerId` OR OLD.`TesisId` <> NEW.`TesisId` THEN
    UPDATE `dp_shareket` h
       SET h.`BelgeNo` = NEW.`FisNo`, h.`TesisId` = NEW.`TesisId`,
           h.`CariId` = IFNULL((SELECT t.`CariId` FROM `tesis` t WHERE t.`TesisId` = NEW.`TesisId`), 0),
           h.`DepoId` = arzbkm_depo(NEW.`PerId`)
     WHERE h.`KayitTipi` IN (10, 11) AND h.`IslemTipi` = 2 AND h.`KayitId` = NEW.`ArzBkmId`;
  END IF;
  IF NEW.`KayitTipi` IN (0, 1) THEN
    CALL `mobil_kontrol_iu`(NEW.`PerId`, IF(NEW.`KayitTipi` = 0, 302, 303), 2, NEW.`ArzBkmId`);
  END IF;
END
GO
DROP TRIGGER IF EXISTS `arzbkm_ad`
GO
CREATE TRIGGER `arzbkm_ad` AFTER DELETE ON `arzbkm` FOR EACH ROW
BEGIN
  DELETE FROM `arzbkmsure_ist` WHERE `ArzBkmId` = OLD.`ArzBkmId`;
  IF OLD.`KayitTipi` = 1 THEN
    CALL `tesis_bakimay_isaretle`(OLD.`TesisId`, OLD.`BakimAy`, 0, YEAR(OLD.`Tarih`));
  END IF;
  IF OLD.`KayitTipi` IN (0, 1) THEN
    CALL `mobil_kontrol_iu`(OLD.`PerId`, IF(OLD.`KayitTipi` = 0, 302, 303), 3, OLD.`ArzBkmId`);
  END IF;
END
GO

-- The stock movement of a part line: out of the technician's van depot (else depot 0), as the
-- record's voucher (10 fault, 11 maintenance). Service items (StokId 1-3) and non-stock repairs move
-- no stock.
DROP PROCEDURE IF EXISTS `arzbkm_detay_hareket`
GO
CREATE PROCEDURE `arzbkm_detay_hareket`(`P_AbDetayId` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vVar INT DEFAULT 0;
  DECLARE vKayitTipi, vArzBkmId INT;
  SELECT COUNT(*) INTO vVar
    FROM `arzbkm_detay` d JOIN `arzbkm` a ON a.`ArzBkmId` = d.`ArzBkmId`
   WHERE d.`AbDetayId` = `P_AbDetayId` AND d.`KayitTipi` = 0 AND d.`StokId` > 3;
  IF vVar = 0 THEN
    DELETE FROM `dp_shareket` WHERE `KayitTipi` IN (10, 11) AND `IslemTipi` = 2 AND `DetayId` = `P_AbDetayId`;
  ELSE
    SELECT IF(a.`KayitTipi` IN (1, 3), 11, 10), a.`ArzBkmId` INTO vKayitTipi, vArzBkmId
      FROM `arzbkm_detay` d JOIN `arzbkm` a ON a.`ArzBkmId` = d.`ArzBkmId` WHERE d.`AbDetayId` = `P_AbDetayId`;
    -- a line moved to another record or kind drops its old movement
    DELETE FROM `dp_shareket` WHERE `KayitTipi` IN (10, 11) AND `IslemTipi` = 2 AND `DetayId` = `P_AbDetayId`
       AND (`KayitTipi` <> vKayitTipi OR `KayitId` <> vArzBkmId);
    INSERT INTO `dp_shareket` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`, `CariId`, `TesisId`, `Tarih`, `BelgeSeri`,
                               `BelgeNo`, `DepoId`, `StokId`, `StokKodu`, `StokAdi`, `StokBirim`, `Garanti`, `BirimFiyat`,
                               `DovizTipi`, `DovizKuru`, `Adet`, `KdvOran`)
    SELECT vKayitTipi, 2, a.`ArzBkmId`, d.`AbDetayId`, IFNULL(t.`CariId`, 0), a.`TesisId`, IFNULL(d.`Tarih`, a.`Tarih`),
           NULL, a.`FisNo`, arzbkm_depo(a.`PerId`),
           d.`StokId`, d.`StokKodu`, d.`StokAdi`, d.`StokBirim`, d.`Garanti`, d.`BirimFiyat`, d.`DovizTipi`,
           IFNULL(d.`DovizKur`, 1), d.`Adet`, d.`Kdv`
      FROM `arzbkm_detay` d JOIN `arzbkm` a ON a.`ArzBkmId` = d.`ArzBkmId` LEFT JOIN `tesis` t ON t.`TesisId` = a.`TesisId`
     WHERE d.`AbDetayId` = `P_AbDetayId`
    ON DUPLICATE KEY UPDATE
      `CariId` = VALUES(`CariId`), `TesisId` = VALUES(`TesisId`), `Tarih` = VALUES(`Tarih`), `BelgeNo` = VALUES(`BelgeNo`),
      `DepoId` = VALUES(`DepoId`), `StokId` = VALUES(`StokId`), `StokKodu` = VALUES(`StokKodu`), `StokAdi` = VALUES(`StokAdi`),
      `StokBirim` = VALUES(`StokBirim`), `Garanti` = VALUES(`Garanti`), `BirimFiyat` = VALUES(`BirimFiyat`),
      `DovizTipi` = VALUES(`DovizTipi`), `DovizKuru` = VALUES(`DovizKuru`), `Adet` = VALUES(`Adet`), `KdvOran` = VALUES(`KdvOran`);
  END IF;
END
GO
DROP TRIGGER IF EXISTS `arzbkm_detay_ai`
GO
CREATE TRIGGER `arzbkm_detay_ai` AFTER INSERT ON `arzbkm_detay` FOR EACH ROW
  CALL `arzbkm_detay_hareket`(NEW.`AbDetayId`)
GO
DROP TRIGGER IF EXISTS `arzbkm_detay_au`
GO
CREATE TRIGGER `arzbkm_detay_au` AFTER UPDATE ON `arzbkm_detay` FOR EACH ROW
  CALL `arzbkm_detay_hareket`(NEW.`AbDetayId`)
GO
DROP TRIGGER IF EXISTS `arzbkm_detay_ad`
GO
CREATE TRIGGER `arzbkm_detay_ad` AFTER DELETE ON `arzbkm_detay` FOR EACH ROW
  DELETE FROM `dp_shareket` WHERE `KayitTipi` IN (10, 11) AND `IslemTipi` = 2 AND `DetayId` = OLD.`AbDetayId`
GO

-- Deletes a record with its lines (and so their stock movements), extra staff, form delivery,
-- checklist rows and durations, and detaches its warnings. Refused (SQLSTATE 45000) while a line
-- names an invoice that exists; the lines are locked first, so an invoice cannot take one meanwhile.
DROP PROCEDURE IF EXISTS `arzbkm_sil`
GO
CREATE PROCEDURE `arzbkm_sil`(`P_ArzBkmId` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vTip INT DEFAULT NULL;
  DECLARE vFatura INT DEFAULT 0;
  SET vTip = (SELECT `KayitTipi` FROM `arzbkm` WHERE `ArzBkmId` = `P_ArzBkmId` FOR UPDATE);
  SELECT COUNT(*) INTO vFatura FROM `arzbkm_detay` d
   WHERE d.`ArzBkmId` = `P_ArzBkmId` AND d.`FaturaId` >= 1
     AND EXISTS (SELECT 1 FROM `ch_fatura` f WHERE f.`FaturaId` = d.`FaturaId`) FOR UPDATE;
  IF vFatura > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Faturası kesilmiş bir kaydı silemezsiniz!';
  END IF;
  IF vTip IS NOT NULL THEN
    DELETE FROM `arzbkm_detay` WHERE `ArzBkmId` = `P_ArzBkmId`;
    DELETE FROM `arzbkm_personel` WHERE `KayitTipi` = IF(vTip IN (1, 3), 2, 1) AND `KayitId` = `P_ArzBkmId`;
    DELETE FROM `arzbkm_form_teslim` WHERE `ArzBkmId` = `P_ArzBkmId`;
    DELETE FROM `bakimkriter_kontrol` WHERE `ArzBkmId` = `P_ArzBkmId`;
    UPDATE `ikazemir` SET `ArzBkmId` = 0 WHERE `ArzBkmId` = `P_ArzBkmId`;
    UPDATE `arzbkm` SET `IlgiliFisId` = 0 WHERE `IlgiliFisId` = `P_ArzBkmId`;
    DELETE FROM `arzbkm` WHERE `ArzBkmId` = `P_ArzBkmId`;
  END IF;
END
GO

-- --- saving functions ------------------------------------------------------------------------------------
-- Puts the site back in service and closes its open out-of-service and follow-up records with this one.
DROP PROCEDURE IF EXISTS `arzbkm_devreye_al`
GO
CREATE PROCEDURE `arzbkm_devreye_al`(`P_TesisId` INT, `P_ArzBkmId` INT)
MODIFIES SQL DATA
BEGIN
  UPDATE `tesis` SET `DurumServisDisi` = 0, `DurumServisDisiAck` = NULL WHERE `TesisId` = `P_TesisId`;
  UPDATE `arzbkm` a JOIN `sonuc` s ON s.`SonucId` = a.`SonucId`
     SET a.`IlgiliFisId` = `P_ArzBkmId`
   WHERE a.`TesisId` = `P_TesisId` AND a.`ArzBkmId` <> `P_ArzBkmId` AND s.`Durum` IN (2, 3) AND IFNULL(a.`IlgiliFisId`, 0) = 0;
END
GO

-- After a record is saved: put back in service when the user agreed, else a result of state 2
-- (follow-up) or 3 (out of service) puts the site into that state while the record is open.
DROP PROCEDURE IF EXISTS `arzbkm_servis_durumu`
GO
CREATE PROCEDURE `arzbkm_servis_durumu`(`P_TesisId` INT, `P_ArzBkmId` INT, `P_SonucId` INT, `P_DevreyeAl` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vDurum INT DEFAULT 0;
  IF IFNULL(`P_DevreyeAl`, 0) = 1 THEN
    CALL `arzbkm_devreye_al`(`P_TesisId`, `P_ArzBkmId`);
  ELSE
    SELECT IFNULL(MAX(`Durum`), 0) INTO vDurum FROM `sonuc` WHERE `SonucId` = `P_SonucId` AND `Tipi` = 0;
    IF vDurum IN (2, 3) THEN
      UPDATE `tesis` SET `DurumServisDisi` = GREATEST(`DurumServisDisi`, vDurum) WHERE `TesisId` = `P_TesisId`;
    END IF;
  END IF;
END
GO

-- Keeps the one fee line (a service item of the settings) of a record: inserts, updates or, when the
-- fee is switched off, deletes it. An invoiced fee line is left as it is.
DROP PROCEDURE IF EXISTS `arzbkm_ucret_satiri`
GO
CREATE PROCEDURE `arzbkm_ucret_satiri`(`P_ArzBkmId` INT, `P_Ekle` INT, `P_StokId` INT, `P_StokKodu` VARCHAR(50),
                                       `P_StokAdi` VARCHAR(255), `P_Fiyat` DOUBLE, `P_Kdv` INT, `P_BakimAy` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  SELECT IFNULL(MIN(`AbDetayId`), 0) INTO vId FROM `arzbkm_detay`
   WHERE `ArzBkmId` = `P_ArzBkmId` AND `KayitTipi` = 0 AND `StokId` = `P_StokId` AND `FaturaId` = 0;
  IF IFNULL(`P_Ekle`, 0) = 1 AND `P_StokId` > 0 THEN
    IF vId = 0 THEN
      INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `FaturaId`, `FaturaDetayId`, `KayitTipi`, `Tarih`, `BakimAy`, `StokId`,
                                  `StokKodu`, `StokAdi`, `StokBirim`, `FiyatTipi`, `Garanti`, `BirimFiyat`, `DovizTipi`,
                                  `DovizKur`, `Adet`, `Kdv`)
      SELECT a.`ArzBkmId`, a.`TesisId`, 0, 0, 0, a.`Tarih`, IFNULL(`P_BakimAy`, 0), `P_StokId`, `P_StokKodu`, `P_StokAdi`,
             'Adet', 0, 0, IFNULL(`P_Fiyat`, 0), 'TL', 1, 1, IFNULL(`P_Kdv`, 0)
        FROM `arzbkm` a WHERE a.`ArzBkmId` = `P_ArzBkmId`
         AND NOT EXISTS (SELECT 1 FROM `arzbkm_detay` x WHERE x.`ArzBkmId` = `P_ArzBkmId` AND x.`KayitTipi` = 0
                           AND x.`StokId` = `P_StokId` AND x.`FaturaId` <> 0);
    ELSE
      UPDATE `arzbkm_detay` d JOIN `arzbkm` a ON a.`ArzBkmId` = d.`ArzBkmId`
         SET d.`TesisId` = a.`TesisId`, d.`Tarih` = a.`Tarih`, d.`BakimAy` = IFNULL(`P_BakimAy`, 0),
             d.`StokKodu` = `P_StokKodu`, d.`StokAdi` = `P_StokAdi`, d.`BirimFiyat` = IFNULL(`P_Fiyat`, 0),
             d.`Kdv` = IFNULL(`P_Kdv`, 0)
       WHERE d.`AbDetayId` = vId;
    END IF;
  ELSEIF vId > 0 THEN
    DELETE FROM `arzbkm_detay` WHERE `AbDetayId` = vId;
  END IF;
END
GO

DROP FUNCTION IF EXISTS `arzbkm_ariza_iu`
GO
CREATE FUNCTION `arzbkm_ariza_iu`(
  `P_ArzBkmId` INT, `P_FisNo` VARCHAR(30), `P_Tarih` VARCHAR(10), `P_Saat` VARCHAR(8), `P_TesisId` INT,
  `P_Arayan` VARCHAR(100), `P_Telefon` VARCHAR(30), `P_KayitAlanId` INT, `P_ArizaGrupId` INT, `P_ArizaId` INT,
  `P_Sikayet` TEXT, `P_PerId` INT, `P_SerSaat` VARCHAR(19), `P_GidisSaat` VARCHAR(19), `P_GelisSaat` VARCHAR(19),
  `P_SonucId` INT, `P_SonucAck` TEXT, `P_Aciklama` TEXT, `P_FisTeslimAlan` VARCHAR(100), `P_OzelAriza` INT,
  `P_OzelArizaId` INT, `P_OzelArizaKod` VARCHAR(50), `P_OzelArizaAck` VARCHAR(255), `P_OzelArizaUcreti` DECIMAL(18,4),
  `P_Kdv` INT, `P_BakimEkle` INT, `P_BakimId` INT, `P_BakimKod` VARCHAR(50), `P_BakimAy` INT, `P_BakimAck` VARCHAR(255),
  `P_IkazEkle` INT, `P_ServisDisiDevreyeAl` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT IFNULL(`P_ArzBkmId`, 0);
  IF vId = 0 THEN
    INSERT INTO `arzbkm` (`KayitTipi`, `FisNo`, `Tarih`, `Saat`, `TesisId`, `Arayan`, `Telefon`, `KayitAlanId`,
                          `ArizaGrupId`, `ArizaId`, `Sikayet`, `PerId`, `SerSaat`, `GidisSaat`, `GelisSaat`, `SonucId`,
                          `SonucAck`, `Aciklama`, `BakimAy`, `OzelAriza`, `OzelArizaUcreti`, `FisTeslimAlan`)
    VALUES (0, `P_FisNo`, NULLIF(`P_Tarih`, ''), NULLIF(`P_Saat`, ''), `P_TesisId`, `P_Arayan`, `P_Telefon`,
            IFNULL(`P_KayitAlanId`, 0), IFNULL(`P_ArizaGrupId`, 0), IFNULL(`P_ArizaId`, 0), `P_Sikayet`, IFNULL(`P_PerId`, 0),
            NULLIF(`P_SerSaat`, ''), NULLIF(`P_GidisSaat`, ''), NULLIF(`P_GelisSaat`, ''), IFNULL(`P_SonucId`, 0),
            `P_SonucAck`, `P_Aciklama`, 0, IFNULL(`P_OzelAriza`, 0), IFNULL(`P_OzelArizaUcreti`, 0), `P_FisTeslimAlan`);
    SET vId = LAST_INSERT_ID();
  ELSE
    UPDATE `arzbkm` SET `FisNo` = `P_FisNo`, `Tarih` = NULLIF(`P_Tarih`, ''), `Saat` = NULLIF(`P_Saat`, ''),
           `TesisId` = `P_TesisId`, `Arayan` = `P_Arayan`, `Telefon` = `P_Telefon`, `KayitAlanId` = IFNULL(`P_KayitAlanId`, 0),
           `ArizaGrupId` = IFNULL(`P_ArizaGrupId`, 0), `ArizaId` = IFNULL(`P_ArizaId`, 0), `Sikayet` = `P_Sikayet`,
           `PerId` = IFNULL(`P_PerId`, 0), `SerSaat` = NULLIF(`P_SerSaat`, ''), `GidisSaat` = NULLIF(`P_GidisSaat`, ''),
           `GelisSaat` = NULLIF(`P_GelisSaat`, ''), `SonucId` = IFNULL(`P_SonucId`, 0), `SonucAck` = `P_SonucAck`,
           `Aciklama` = `P_Aciklama`, `OzelAriza` = IFNULL(`P_OzelAriza`, 0),
           `OzelArizaUcreti` = IFNULL(`P_OzelArizaUcreti`, 0), `FisTeslimAlan` = `P_FisTeslimAlan`
     WHERE `ArzBkmId` = vId AND `KayitTipi` IN (0, 2);
    IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM `arzbkm` WHERE `ArzBkmId` = vId) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Arıza kaydı bulunamadı; başka bir kullanıcı silmiş olabilir.';
    END IF;
  END IF;
  CALL `arzbkm_ucret_satiri`(vId, `P_OzelAriza`, `P_OzelArizaId`, `P_OzelArizaKod`, `P_OzelArizaAck`, `P_OzelArizaUcreti`,
                             `P_Kdv`, 0);
  IF IFNULL(`P_IkazEkle`, 0) = 1 THEN
    UPDATE `ikazemir` SET `ArzBkmId` = vId WHERE `TesisId` = `P_TesisId` AND `ArzBkmId` = 0 AND `Ariza` = 1;
  END IF;
  CALL `arzbkm_servis_durumu`(`P_TesisId`, vId, `P_SonucId`, `P_ServisDisiDevreyeAl`);
  RETURN vId;
END
GO

DROP FUNCTION IF EXISTS `arzbkm_detay_iu`
GO
CREATE FUNCTION `arzbkm_detay_iu`(
  `P_AbDetayId` INT, `P_ArzBkmId` INT, `P_TesisId` INT, `P_BakimAy` INT, `P_Tarih` VARCHAR(10), `P_StokId` INT,
  `P_StokKodu` VARCHAR(50), `P_StokAdi` VARCHAR(255), `P_StokBirim` VARCHAR(50), `P_Marka` VARCHAR(50),
  `P_SeriNo` VARCHAR(50), `P_TakilanYer` VARCHAR(255), `P_FiyatTipi` INT, `P_Garanti` INT, `P_BirimFiyat` DOUBLE,
  `P_DovizTipi` VARCHAR(3), `P_DovizKur` DOUBLE, `P_Adet` DOUBLE, `P_Kdv` INT, `P_Aciklama` TEXT, `P_FisNo` VARCHAR(30),
  `P_KayitTipi` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT IFNULL(`P_AbDetayId`, 0);
  IF vId = 0 THEN
    INSERT INTO `arzbkm_detay` (`ArzBkmId`, `TesisId`, `FaturaId`, `FaturaDetayId`, `KayitTipi`, `Tarih`, `BakimAy`, `StokId`,
                                `StokKodu`, `StokAdi`, `StokBirim`, `Marka`, `SeriNo`, `TakilanYer`, `FiyatTipi`, `Garanti`,
                                `BirimFiyat`, `DovizTipi`, `DovizKur`, `Adet`, `Kdv`, `Aciklama`)
    VALUES (`P_ArzBkmId`, `P_TesisId`, 0, 0, 0, NULLIF(`P_Tarih`, ''), IFNULL(`P_BakimAy`, 0), `P_StokId`, `P_StokKodu`,
            `P_StokAdi`, `P_StokBirim`, `P_Marka`, `P_SeriNo`, `P_TakilanYer`, IFNULL(`P_FiyatTipi`, 0), IFNULL(`P_Garanti`, 0),
            IFNULL(`P_BirimFiyat`, 0), IFNULL(NULLIF(`P_DovizTipi`, ''), 'TL'), IFNULL(`P_DovizKur`, 1), IFNULL(`P_Adet`, 0),
            IFNULL(`P_Kdv`, 0), `P_Aciklama`);
    SET vId = LAST_INSERT_ID();
  ELSE
    -- an invoiced (or archived) line is frozen
    UPDATE `arzbkm_detay` SET `ArzBkmId` = `P_ArzBkmId`, `TesisId` = `P_TesisId`, `KayitTipi` = 0, `Tarih` = NULLIF(`P_Tarih`, ''),
           `BakimAy` = IFNULL(`P_BakimAy`, 0), `StokId` = `P_StokId`, `StokKodu` = `P_StokKodu`, `StokAdi` = `P_StokAdi`,
           `StokBirim` = `P_StokBirim`, `Marka` = `P_Marka`, `SeriNo` = `P_SeriNo`, `TakilanYer` = `P_TakilanYer`,
           `FiyatTipi` = IFNULL(`P_FiyatTipi`, 0), `Garanti` = IFNULL(`P_Garanti`, 0), `BirimFiyat` = IFNULL(`P_BirimFiyat`, 0),
           `DovizTipi` = IFNULL(NULLIF(`P_DovizTipi`, ''), 'TL'), `DovizKur` = IFNULL(`P_DovizKur`, 1), `Adet` = IFNULL(`P_Adet`, 0),
           `Kdv` = IFNULL(`P_Kdv`, 0), `Aciklama` = `P_Aciklama`
     WHERE `AbDetayId` = vId AND `FaturaId` = 0;
    IF ROW_COUNT() = 0 THEN
      IF EXISTS (SELECT 1 FROM `arzbkm_detay` WHERE `AbDetayId` = vId AND `FaturaId` <> 0) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Faturalanmış bir satır değiştirilemez!';
      ELSEIF NOT EXISTS (SELECT 1 FROM `arzbkm_detay` WHERE `AbDetayId` = vId) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Satır bulunamadı; başka bir kullanıcı silmiş olabilir.';
      END IF;
    END IF;
  END IF;
  RETURN vId;
END
GO

-- --- the job sheets' work tables ----------------------------------------------------------------------
-- Each procedure fills a TEMPORARY table of the calling connection under the work table's name, so two
-- users never see each other's rows. Id lists are split by liste_sayilar: an entry that is not a number
-- is skipped, and no statement is built from the list.

-- The numbers of a list joined by "," into the TEMPORARY table liste_sayi (Id), each once; entries that
-- are not whole numbers of up to nine digits are skipped. Walks the text once, at any length.
DROP PROCEDURE IF EXISTS `liste_sayilar`
GO
CREATE PROCEDURE `liste_sayilar`(`P_Liste` LONGTEXT)
MODIFIES SQL DATA
BEGIN
  DECLARE vListe LONGTEXT CHARACTER SET latin1 DEFAULT CONCAT(REPLACE(IFNULL(`P_Liste`, ''), ' ', ''), ',');
  DECLARE vBas INT DEFAULT 1;
  DECLARE vSon INT DEFAULT 0;
  DECLARE vDeger TEXT CHARACTER SET latin1;
  DROP TEMPORARY TABLE IF EXISTS `liste_sayi`;
  CREATE TEMPORARY TABLE `liste_sayi` (`Id` INT NOT NULL, PRIMARY KEY (`Id`)) ENGINE=MEMORY;
  SET vSon = LOCATE(',', vListe, vBas);
  WHILE vSon > 0 DO
    SET vDeger = SUBSTRING(vListe, vBas, vSon - vBas);
    IF vDeger REGEXP '^[0-9]{1,9}$' THEN
      INSERT IGNORE INTO `liste_sayi` (`Id`) VALUES (CAST(vDeger AS UNSIGNED));
    END IF;
    SET vBas = vSon + 1;
    SET vSon = LOCATE(',', vListe, vBas);
  END WHILE;
END
GO

DROP PROCEDURE IF EXISTS `bakimkriter_tesis_sorunlist`
GO
CREATE PROCEDURE `bakimkriter_tesis_sorunlist`(`P_TesisIdList` LONGTEXT, `P_Yil` INT, `P_Ay` INT)
MODIFIES SQL DATA
BEGIN
  DROP TEMPORARY TABLE IF EXISTS `bakimkriter_tesis_sorunlist_tmp`;
  CREATE TEMPORARY TABLE `bakimkriter_tesis_sorunlist_tmp` (
    `TesisId` INT NOT NULL, `Sorunlar` TEXT NULL, PRIMARY KEY (`TesisId`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
  -- the sites of the list, looked up by key
  CALL liste_sayilar(`P_TesisIdList`);
  DROP TEMPORARY TABLE IF EXISTS `bakimkriter_tesis_sorunlist_id`;
  CREATE TEMPORARY TABLE `bakimkriter_tesis_sorunlist_id` (`TesisId` INT NOT NULL, PRIMARY KEY (`TesisId`)) ENGINE=MEMORY;
  INSERT INTO `bakimkriter_tesis_sorunlist_id` (`TesisId`)
  SELECT t.`TesisId` FROM `liste_sayi` l JOIN `tesis` t ON t.`TesisId` = l.`Id`;
  DROP TEMPORARY TABLE `liste_sayi`;
  -- the newest row of each criterion and stop in the period; nonconforming ones are the open problems
  INSERT INTO `bakimkriter_tesis_sorunlist_tmp` (`TesisId`, `Sorunlar`)
  SELECT i.`TesisId`,
         (SELECT GROUP_CONCAT(CONCAT(IF(x.`Kat` > 0, CONCAT(x.`Kat`, '. Durak: '), ''), k.`Adi`,
                                     IF(IFNULL(x.`SebepAckList`, '') = '', '', CONCAT(' (', x.`SebepAckList`, ')')))
                              ORDER BY k.`SiraNo`, x.`Kat` SEPARATOR '\n')
            FROM (SELECT c.*, ROW_NUMBER() OVER (PARTITION BY c.`TesisId`, c.`KontrolId`, c.`Kat`
                                                 ORDER BY c.`Yil` DESC, c.`Ay` DESC, c.`Id` DESC) AS rn
                    FROM `bakimkriter_tesis_sorunlist_id` s
                    JOIN `bakimkriter_kontrol` c ON c.`TesisId` = s.`TesisId` AND c.`Yil` = `P_Yil`
                                                AND (`P_Ay` = 0 OR c.`Ay` <= `P_Ay`)) x
            JOIN `bakimkriter_kriter` k ON k.`Id` = x.`KontrolId`
           WHERE x.`TesisId` = i.`TesisId` AND x.rn = 1 AND x.`Sonuc` = 1)
    FROM `bakimkriter_tesis_sorunlist_id` i;
  DROP TEMPORARY TABLE `bakimkriter_tesis_sorunlist_id`;
END
GO

