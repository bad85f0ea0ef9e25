-- Company database: warnings and work orders, the monthly maintenance plan and its pre-assigned
-- voucher numbers, the copy of a month's plan, and the technicians' visiting order.

-- --- pre-assigned voucher numbers: each number once --------------------------------------------------
-- Numbers given twice (two planners took the same largest number + 1) or never given (0) move to new
-- numbers after the largest, so the key below can hold.
UPDATE `ikazemir_fistakip` f
  JOIN (SELECT x.`TesisId`, x.`BakimAy`, ROW_NUMBER() OVER (ORDER BY x.`FisNo`, x.`TesisId`, x.`BakimAy`) AS `rn`
          FROM `ikazemir_fistakip` x
         WHERE x.`FisNo` <= 0
            OR EXISTS (SELECT 1 FROM `ikazemir_fistakip` y
                        WHERE y.`FisNo` = x.`FisNo` AND (y.`TesisId`, y.`BakimAy`) < (x.`TesisId`, x.`BakimAy`))) d
    ON d.`TesisId` = f.`TesisId` AND d.`BakimAy` = f.`BakimAy`
  JOIN (SELECT IFNULL(MAX(`FisNo`), 0) AS `Son` FROM `ikazemir_fistakip`) m
   SET f.`FisNo` = m.`Son` + d.`rn`
GO
ALTER TABLE `ikazemir_fistakip` DROP KEY IF EXISTS `ix_ikazemir_fistakip_FisNo`
GO
ALTER TABLE `ikazemir_fistakip` ADD UNIQUE KEY IF NOT EXISTS `uq_ikazemir_fistakip_FisNo` (`FisNo`)
GO

-- The lists of one site's plans of a month read (site, month, plan date) from the index alone.
ALTER TABLE `ikazemir` DROP KEY IF EXISTS `ix_ikazemir_TesisId_BakimAyi`
GO
ALTER TABLE `ikazemir` ADD KEY IF NOT EXISTS `ix_ikazemir_TesisId_BakimAyi_PlanTarih` (`TesisId`, `BakimAyi`, `PlanTarih`)
GO

-- --- one planned maintenance per site, month and plan year --------------------------------------------
-- Whether the site already has a planned periodic maintenance of the month in the year of the plan
-- date (today's year without one), other than the row P_HaricId. A planned row without a plan date
-- counts for every year. The site row is locked first, so two workstations planning the same site
-- run one after the other and the second sees the first one's row.
DROP FUNCTION IF EXISTS `ikazemir_bakim_planli`
GO
CREATE FUNCTION `ikazemir_bakim_planli`(`P_TesisId` INT, `P_BakimAyi` INT, `P_PlanTarih` DATE, `P_HaricId` INT) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vKilit INT DEFAULT 0;
  DECLARE vBas DATE DEFAULT MAKEDATE(YEAR(IFNULL(`P_PlanTarih`, CURDATE())), 1);
  SELECT COUNT(*) INTO vKilit FROM `tesis` WHERE `TesisId` = `P_TesisId` FOR UPDATE;
  RETURN EXISTS (SELECT 1 FROM `ikazemir` i
                  WHERE i.`TesisId` = `P_TesisId` AND i.`BakimAyi` = `P_BakimAyi` AND i.`IkazEmirId` <> IFNULL(`P_HaricId`, 0)
                    AND ((i.`PlanTarih` >= vBas AND i.`PlanTarih` < vBas + INTERVAL 1 YEAR)
                         OR i.`PlanTarih` IS NULL OR i.`PlanTarih` = '0000-00-00'));
END
GO

-- A warning or work order. A new periodic maintenance (a month, kind 0) of a site that already has one
-- of that month in the plan year is refused here, where two workstations cannot both pass the check; so
-- is a row changed to such a second plan (another site, month or plan year).
DROP FUNCTION IF EXISTS `ikazemir_iu`
GO
CREATE FUNCTION `ikazemir_iu`(
  `P_IkazEmirId` INT, `P_TesisId` INT, `P_Tarih` VARCHAR(10), `P_PerId` INT, `P_BakimAyi` INT, `P_IsEmri` INT,
  `P_Ariza` INT, `P_Bakim` INT, `P_Ilgili` VARCHAR(255), `P_Aciklama` TEXT, `P_PlanTarih` VARCHAR(10),
  `P_EmrTarih` VARCHAR(10), `P_TmmTarih` VARCHAR(10), `P_HazirlayanId` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT IFNULL(`P_IkazEmirId`, 0);
  DECLARE vMesaj VARCHAR(255);
  DECLARE vEskiTesis INT DEFAULT NULL;
  DECLARE vEskiAy INT DEFAULT NULL;
  DECLARE vEskiYil INT DEFAULT NULL;
  IF vId = 0 THEN
    IF IFNULL(`P_BakimAyi`, 0) > 0 AND IFNULL(`P_IsEmri`, 0) = 0
       AND ikazemir_bakim_planli(`P_TesisId`, `P_BakimAyi`, arzbkm_zaman(`P_PlanTarih`), 0) THEN
      SET vMesaj = CONCAT('Bu Tesis İçin ', arzbkm_ay_adi(`P_BakimAyi`), ' Ayı ile ilgili Daha Önceden Bakım Planlanmış');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMesaj;
    END IF;
    INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Ariza`, `Bakim`, `Ilgili`, `Aciklama`,
                            `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`)
    VALUES (`P_TesisId`, NULLIF(`P_Tarih`, ''), IFNULL(`P_PerId`, 0), IFNULL(`P_BakimAyi`, 0), IFNULL(`P_IsEmri`, 0),
            IFNULL(`P_Ariza`, 0), IFNULL(`P_Bakim`, 0), `P_Ilgili`, `P_Aciklama`, NULLIF(`P_PlanTarih`, ''),
            NULLIF(`P_EmrTarih`, ''), IFNULL(NULLIF(`P_TmmTarih`, ''), '0000-00-00'), IFNULL(`P_HazirlayanId`, 0));
    SET vId = LAST_INSERT_ID();
  ELSE
    -- a row moved to another site, month or plan year must not become the second plan of that month
    SELECT `TesisId`, `BakimAyi`, YEAR(arzbkm_zaman(`PlanTarih`)) INTO vEskiTesis, vEskiAy, vEskiYil
      FROM `ikazemir` WHERE `IkazEmirId` = vId;
    IF IFNULL(`P_BakimAyi`, 0) > 0 AND IFNULL(`P_IsEmri`, 0) = 0
       AND NOT (vEskiTesis <=> `P_TesisId` AND vEskiAy <=> `P_BakimAyi`
                AND vEskiYil <=> YEAR(arzbkm_zaman(`P_PlanTarih`)))
       AND ikazemir_bakim_planli(`P_TesisId`, `P_BakimAyi`, arzbkm_zaman(`P_PlanTarih`), vId) THEN
      SET vMesaj = CONCAT('Bu Tesis İçin ', arzbkm_ay_adi(`P_BakimAyi`), ' Ayı ile ilgili Daha Önceden Bakım Planlanmış');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = vMesaj;
    END IF;
    UPDATE `ikazemir` SET `TesisId` = `P_TesisId`, `Tarih` = NULLIF(`P_Tarih`, ''), `PerId` = IFNULL(`P_PerId`, 0),
           `BakimAyi` = IFNULL(`P_BakimAyi`, 0), `IsEmri` = IFNULL(`P_IsEmri`, 0), `Ariza` = IFNULL(`P_Ariza`, 0),
           `Bakim` = IFNULL(`P_Bakim`, 0), `Ilgili` = `P_Ilgili`, `Aciklama` = `P_Aciklama`,
           `PlanTarih` = NULLIF(`P_PlanTarih`, ''), `EmrTarih` = NULLIF(`P_EmrTarih`, ''),
           `TmmTarih` = IFNULL(NULLIF(`P_TmmTarih`, ''), '0000-00-00'), `HazirlayanId` = IFNULL(`P_HazirlayanId`, 0)
     WHERE `IkazEmirId` = vId;
  END IF;
  RETURN vId;
END
GO

-- --- the automatic plan ---------------------------------------------------------------------------------
-- Plans one site: the periodic-maintenance row of the month on the plan date, open, given today, and the
-- site's pre-assigned voucher number of the month when it has none. Returns the new row's id, or 0 when
-- the site already has a plan of that month in the plan year (planning again changes nothing).
-- A new voucher number is the largest + 1, read with a locking read and held by the unique key: of two
-- planners taking the same number one fails (duplicate key or deadlock) and runs its staff member again.
DROP FUNCTION IF EXISTS `ikazemir_plan_ekle`
GO
CREATE FUNCTION `ikazemir_plan_ekle`(`P_TesisId` INT, `P_PerId` INT, `P_BakimAyi` INT, `P_PlanTarih` VARCHAR(10),
                                     `P_HazirlayanId` INT, `P_Aciklama` TEXT) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF IFNULL(`P_BakimAyi`, 0) NOT BETWEEN 1 AND 12 OR arzbkm_zaman(`P_PlanTarih`) IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Bakım ayı ve plan tarihi gerekli.';
  END IF;
  IF NOT ikazemir_bakim_planli(`P_TesisId`, `P_BakimAyi`, arzbkm_zaman(`P_PlanTarih`), 0) THEN
    INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Ariza`, `Bakim`, `Ilgili`, `Aciklama`,
                            `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`, `ArzBkmId`)
    VALUES (`P_TesisId`, CURDATE(), IFNULL(`P_PerId`, 0), `P_BakimAyi`, 0, 0, 0, '', `P_Aciklama`, `P_PlanTarih`,
            CURDATE(), '0000-00-00', IFNULL(`P_HazirlayanId`, 0), 0);
    SET vId = LAST_INSERT_ID();
    IF NOT EXISTS (SELECT 1 FROM `ikazemir_fistakip` WHERE `TesisId` = `P_TesisId` AND `BakimAy` = `P_BakimAyi`) THEN
      INSERT INTO `ikazemir_fistakip` (`TesisId`, `BakimAy`, `FisNo`)
      SELECT `P_TesisId`, `P_BakimAyi`, IFNULL(MAX(`FisNo`), 0) + 1 FROM `ikazemir_fistakip`;
    END IF;
  END IF;
  RETURN vId;
END
GO

-- --- copying a month's plan -------------------------------------------------------------------------------
-- Copies the plans of month P_KaynakAy to month P_HedefAy, k months later (k = target - source, or
-- + 12 when the target is not after the source): for the staff in P_PerIdList (ids joined by ","),
-- taken as the site's present technician, or with P_TamamlayanKopyala 1 as the row's own staff member,
-- who then also gets the copy. The plan date is the row's plan date + k months, or with
-- P_TmmTarihKopyala 1 its completion date + k months. A site gets one copy, and none when it already has
-- a plan of the target month in the new plan date's year, so copying twice adds nothing. One
-- transaction; returns one row with the number of plans added (Adet).
DROP PROCEDURE IF EXISTS `ikazemir_plan_kopyala`
GO
CREATE PROCEDURE `ikazemir_plan_kopyala`(`P_KaynakAy` INT, `P_HedefAy` INT, `P_HazirlayanId` INT, `P_PerIdList` TEXT,
                                         `P_TmmTarihKopyala` INT, `P_TamamlayanKopyala` INT)
MODIFIES SQL DATA
BEGIN
  DECLARE vK INT DEFAULT 0;
  DECLARE vAdet INT DEFAULT 0;
  DECLARE vKilit INT DEFAULT 0;
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    ROLLBACK;
    DROP TEMPORARY TABLE IF EXISTS `ikazemir_kopya_tmp`;
    DROP TEMPORARY TABLE IF EXISTS `liste_sayi`;
    RESIGNAL;
  END;
  IF IFNULL(`P_KaynakAy`, 0) NOT BETWEEN 1 AND 12 OR IFNULL(`P_HedefAy`, 0) NOT BETWEEN 1 AND 12 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kopyalanacak ve planlanacak ay 1 ile 12 arasında olmalı.';
  END IF;
  SET vK = IF(`P_KaynakAy` < `P_HedefAy`, `P_HedefAy` - `P_KaynakAy`, `P_HedefAy` - `P_KaynakAy` + 12);
  DROP TEMPORARY TABLE IF EXISTS `ikazemir_kopya_tmp`;
  CREATE TEMPORARY TABLE `ikazemir_kopya_tmp` (
    `TesisId` INT NOT NULL, `PerId` INT NOT NULL, `PlanTarih` DATE NULL, PRIMARY KEY (`TesisId`)
  ) ENGINE=MEMORY;
  -- the chosen staff
  CALL liste_sayilar(`P_PerIdList`);
  START TRANSACTION;
  -- the first plan of each site decides its copy
  INSERT IGNORE INTO `ikazemir_kopya_tmp` (`TesisId`, `PerId`, `PlanTarih`)
  SELECT i.`TesisId`, IF(`P_TamamlayanKopyala` = 1, i.`PerId`, t.`BakimPerId`),
         IF(`P_TmmTarihKopyala` = 1, arzbkm_zaman(i.`TmmTarih`), arzbkm_zaman(i.`PlanTarih`)) + INTERVAL vK MONTH
    FROM `ikazemir` i JOIN `tesis` t ON t.`TesisId` = i.`TesisId`
   WHERE i.`BakimAyi` = `P_KaynakAy`
     AND IF(`P_TamamlayanKopyala` = 1, i.`PerId`, t.`BakimPerId`) IN (SELECT `Id` FROM `liste_sayi`)
   ORDER BY i.`IkazEmirId`;
  -- the sites' rows are locked, so a copy running at the same time waits and then finds these plans
  SELECT COUNT(*) INTO vKilit FROM `tesis` t JOIN `ikazemir_kopya_tmp` k ON k.`TesisId` = t.`TesisId` FOR UPDATE;
  DELETE k FROM `ikazemir_kopya_tmp` k
   WHERE EXISTS (SELECT 1 FROM `ikazemir` i
                  WHERE i.`TesisId` = k.`TesisId` AND i.`BakimAyi` = `P_HedefAy`
                    AND (k.`PlanTarih` IS NULL OR i.`PlanTarih` IS NULL OR i.`PlanTarih` = '0000-00-00'
                         OR (i.`PlanTarih` >= MAKEDATE(YEAR(k.`PlanTarih`), 1)
                             AND i.`PlanTarih` < MAKEDATE(YEAR(k.`PlanTarih`) + 1, 1))));
  INSERT INTO `ikazemir` (`TesisId`, `Tarih`, `PerId`, `BakimAyi`, `IsEmri`, `Bakim`, `Ariza`, `Ilgili`, `Aciklama`,
                          `PlanTarih`, `EmrTarih`, `TmmTarih`, `HazirlayanId`, `ArzBkmId`)
  SELECT k.`TesisId`, CURDATE(), k.`PerId`, `P_HedefAy`, 0, 0, 0, '',
         CONCAT(arzbkm_ay_adi(`P_HedefAy`), ' Ayı Periyodik Bakımı'), k.`PlanTarih`, CURDATE(), '0000-00-00',
         IFNULL(`P_HazirlayanId`, 0), 0
    FROM `ikazemir_kopya_tmp` k ORDER BY k.`TesisId`;
  SET vAdet = ROW_COUNT();
  COMMIT;
  DROP TEMPORARY TABLE `ikazemir_kopya_tmp`;
  DROP TEMPORARY TABLE `liste_sayi`;
  SELECT vAdet AS `Adet`;
END
GO

-- --- visiting order ----------------------------------------------------------------------------------------
-- Gives every site of a maintenance customer under contract that has no place in its technician's
-- visiting order one, after his last, in the order customer, site. Rows another workstation added at the
-- same moment are kept (INSERT IGNORE on the key (TesisId, PerId)).
DROP PROCEDURE IF EXISTS `tesis_sira_tamamla`
GO
CREATE PROCEDURE `tesis_sira_tamamla`()
MODIFIES SQL DATA
BEGIN
  INSERT IGNORE INTO `tesis_sira` (`TesisId`, `PerId`, `Sira`)
  SELECT t.`TesisId`, t.`BakimPerId`,
         IFNULL(m.`Son`, 0) + ROW_NUMBER() OVER (PARTITION BY t.`BakimPerId` ORDER BY t.`CariId`, t.`TesisId`)
    FROM `tesis` t
    JOIN `cari` c ON c.`CariId` = t.`CariId` AND c.`CariTip` = 1
    LEFT JOIN `tesis_sira` s ON s.`TesisId` = t.`TesisId` AND s.`PerId` = t.`BakimPerId`
    LEFT JOIN (SELECT `PerId`, MAX(`Sira`) AS `Son` FROM `tesis_sira` GROUP BY `PerId`) m ON m.`PerId` = t.`BakimPerId`
   WHERE t.`BakimPerId` > 0 AND t.`DurumBakim` = 1 AND s.`TesisId` IS NULL;
END
GO

-- --- the job sheets' warnings ---------------------------------------------------------------------------
-- One row per site of the listed orders (ids joined by ","; the orders are read by key): the first listed order's staff member, dates and month, and in Aciklama
-- every open warning of the site. A TEMPORARY table of the calling connection, so two users never see
-- each other's rows.
DROP PROCEDURE IF EXISTS `ikazemir_tesis_ikazlist`
GO
CREATE PROCEDURE `ikazemir_tesis_ikazlist`(`P_IkazEmirIdList` LONGTEXT)
MODIFIES SQL DATA
BEGIN
  DROP TEMPORARY TABLE IF EXISTS `ikazemir_tesisikazlisttmp`;
  CREATE TEMPORARY TABLE `ikazemir_tesisikazlisttmp` (
    `TesisId` INT NOT NULL, `PerId` INT NOT NULL DEFAULT 0, `Aciklama` TEXT NULL, `EmrTarih` DATE NULL,
    `PlanTarih` DATE NULL, `BakimAyi` INT NOT NULL DEFAULT 0, PRIMARY KEY (`TesisId`)
  ) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci;
  CALL liste_sayilar(`P_IkazEmirIdList`);
  INSERT INTO `ikazemir_tesisikazlisttmp` (`TesisId`, `PerId`, `Aciklama`, `EmrTarih`, `PlanTarih`, `BakimAyi`)
  SELECT o.`TesisId`, o.`PerId`,
         (SELECT GROUP_CONCAT(w.`Aciklama` ORDER BY w.`Tarih`, w.`IkazEmirId` SEPARATOR '\n')
            FROM `ikazemir` w
           WHERE w.`TesisId` = o.`TesisId` AND w.`ArzBkmId` = 0 AND (w.`Bakim` = 1 OR w.`Ariza` = 1)
             AND arzbkm_zaman(w.`TmmTarih`) IS NULL AND TRIM(IFNULL(w.`Aciklama`, '')) <> ''),
         arzbkm_zaman(o.`EmrTarih`), arzbkm_zaman(o.`PlanTarih`), o.`BakimAyi`
    FROM (SELECT i.*, ROW_NUMBER() OVER (PARTITION BY i.`TesisId` ORDER BY i.`IkazEmirId`) AS rn
            FROM `liste_sayi` s JOIN `ikazemir` i ON i.`IkazEmirId` = s.`Id`) o
   WHERE o.rn = 1;
  DROP TEMPORARY TABLE `liste_sayi`;
END
GO
