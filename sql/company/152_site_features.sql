-- Company database: the technical features of sites. The definitions (groups, their criteria and
-- brands, the brands' models) and one site's value per criterion are written through the functions
-- below; each returns the row's id. Definitions are never removed: Sil = 1 marks a deleted row.
-- A new definition row goes after the live rows of its parent (groups: after every live group).

DROP FUNCTION IF EXISTS `tesis_ozellik_grup_iu`
GO
CREATE FUNCTION `tesis_ozellik_grup_iu`(`P_GrupId` INT, `P_GrupAdi` VARCHAR(100)) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_GrupId` > 0 AND EXISTS (SELECT 1 FROM `tesis_ozellik_grup` WHERE `GrupId` = `P_GrupId`) THEN
    UPDATE `tesis_ozellik_grup` SET `GrupAdi` = `P_GrupAdi` WHERE `GrupId` = `P_GrupId`;
    SET vId = `P_GrupId`;
  ELSE
    INSERT INTO `tesis_ozellik_grup` (`GrupAdi`, `Sira`, `Sil`)
    SELECT `P_GrupAdi`, IFNULL(MAX(`Sira`), 0) + 1, 0 FROM `tesis_ozellik_grup` WHERE `Sil` = 0;
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- A criterion moved to another group goes after that group's live criteria. The elevator types of
-- the criterion (tesis_ozellik_kritertip) are written by the caller in the same transaction.
DROP FUNCTION IF EXISTS `tesis_ozellik_kriter_iu`
GO
CREATE FUNCTION `tesis_ozellik_kriter_iu`(`P_KriterId` INT, `P_GrupId` INT, `P_KriterAdi` VARCHAR(255),
                                          `P_Ce` INT, `P_Degerler` TEXT) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  DECLARE vGrupId INT DEFAULT NULL;
  DECLARE vSira INT DEFAULT 1;
  IF `P_KriterId` > 0 THEN
    SET vGrupId = (SELECT `GrupId` FROM `tesis_ozellik_kriter` WHERE `KriterId` = `P_KriterId`);
  END IF;
  SET vSira = (SELECT IFNULL(MAX(`Sira`), 0) + 1 FROM `tesis_ozellik_kriter`
                WHERE `GrupId` = `P_GrupId` AND `Sil` = 0);
  IF vGrupId IS NOT NULL THEN
    UPDATE `tesis_ozellik_kriter`
       SET `KriterAdi` = `P_KriterAdi`, `CE` = `P_Ce`, `DegerlerList` = `P_Degerler`,
           `Sira` = IF(vGrupId = `P_GrupId`, `Sira`, vSira),
           `GrupId` = `P_GrupId`
     WHERE `KriterId` = `P_KriterId`;
    SET vId = `P_KriterId`;
  ELSE
    INSERT INTO `tesis_ozellik_kriter` (`GrupId`, `KriterAdi`, `CE`, `DegerlerList`, `Sira`, `Sil`)
    VALUES (`P_GrupId`, `P_KriterAdi`, `P_Ce`, `P_Degerler`, vSira, 0);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

DROP FUNCTION IF EXISTS `tesis_ozellik_marka_iu`
GO
CREATE FUNCTION `tesis_ozellik_marka_iu`(`P_MarkaId` INT, `P_GrupId` INT, `P_MarkaAdi` VARCHAR(100)) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  DECLARE vGrupId INT DEFAULT NULL;
  DECLARE vSira INT DEFAULT 1;
  IF `P_MarkaId` > 0 THEN
    SET vGrupId = (SELECT `GrupId` FROM `tesis_ozellik_marka` WHERE `MarkaId` = `P_MarkaId`);
  END IF;
  SET vSira = (SELECT IFNULL(MAX(`Sira`), 0) + 1 FROM `tesis_ozellik_marka`
                WHERE `GrupId` = `P_GrupId` AND `Sil` = 0);
  IF vGrupId IS NOT NULL THEN
    UPDATE `tesis_ozellik_marka`
       SET `MarkaAdi` = `P_MarkaAdi`,
           `Sira` = IF(vGrupId = `P_GrupId`, `Sira`, vSira),
           `GrupId` = `P_GrupId`
     WHERE `MarkaId` = `P_MarkaId`;
    SET vId = `P_MarkaId`;
  ELSE
    INSERT INTO `tesis_ozellik_marka` (`GrupId`, `MarkaAdi`, `Sira`, `Sil`)
    VALUES (`P_GrupId`, `P_MarkaAdi`, vSira, 0);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

DROP FUNCTION IF EXISTS `tesis_ozellik_model_iu`
GO
CREATE FUNCTION `tesis_ozellik_model_iu`(`P_ModelId` INT, `P_MarkaId` INT, `P_ModelAdi` VARCHAR(100)) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  DECLARE vMarkaId INT DEFAULT NULL;
  DECLARE vSira INT DEFAULT 1;
  IF `P_ModelId` > 0 THEN
    SET vMarkaId = (SELECT `MarkaId` FROM `tesis_ozellik_model` WHERE `ModelId` = `P_ModelId`);
  END IF;
  SET vSira = (SELECT IFNULL(MAX(`Sira`), 0) + 1 FROM `tesis_ozellik_model`
                WHERE `MarkaId` = `P_MarkaId` AND `Sil` = 0);
  IF vMarkaId IS NOT NULL THEN
    UPDATE `tesis_ozellik_model`
       SET `ModelAdi` = `P_ModelAdi`,
           `Sira` = IF(vMarkaId = `P_MarkaId`, `Sira`, vSira),
           `MarkaId` = `P_MarkaId`
     WHERE `ModelId` = `P_ModelId`;
    SET vId = `P_ModelId`;
  ELSE
    INSERT INTO `tesis_ozellik_model` (`MarkaId`, `ModelAdi`, `Sira`, `Sil`)
    VALUES (`P_MarkaId`, `P_ModelAdi`, vSira, 0);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- One site's value for one criterion. A site holds one row per criterion: a call without the
-- row's id (or with the id of another site's row) changes the site's row for the criterion when
-- there is one. The row is read with a lock, so two workstations saving the same new value at
-- once cannot both insert.
DROP FUNCTION IF EXISTS `tesis_ozellik_detay_iu`
GO
CREATE FUNCTION `tesis_ozellik_detay_iu`(`P_DetayId` INT, `P_TesisId` INT, `P_KriterId` INT, `P_MarkaId` INT,
                                         `P_ModelId` INT, `P_Detay` VARCHAR(255), `P_SeriNo` VARCHAR(50),
                                         `P_SertifikaNo` VARCHAR(100), `P_IzlemeNo` VARCHAR(100)) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT NULL;
  IF `P_DetayId` > 0 THEN
    SELECT MIN(`DetayId`) INTO vId FROM `tesis_ozellik_detay`
     WHERE `DetayId` = `P_DetayId` AND `TesisId` = `P_TesisId` FOR UPDATE;
  END IF;
  IF vId IS NULL THEN
    SELECT MIN(`DetayId`) INTO vId FROM `tesis_ozellik_detay`
     WHERE `TesisId` = `P_TesisId` AND `KriterId` = `P_KriterId` FOR UPDATE;
  END IF;
  IF vId IS NOT NULL THEN
    UPDATE `tesis_ozellik_detay`
       SET `KriterId` = `P_KriterId`, `MarkaId` = `P_MarkaId`, `ModelId` = `P_ModelId`, `Detay` = `P_Detay`,
           `SeriNo` = `P_SeriNo`, `SertifikaNo` = `P_SertifikaNo`, `IzlemeNo` = `P_IzlemeNo`
     WHERE `DetayId` = vId;
  ELSE
    INSERT INTO `tesis_ozellik_detay` (`TesisId`, `KriterId`, `MarkaId`, `ModelId`, `Detay`, `SeriNo`,
                                       `SertifikaNo`, `IzlemeNo`)
    VALUES (`P_TesisId`, `P_KriterId`, `P_MarkaId`, `P_ModelId`, `P_Detay`, `P_SeriNo`, `P_SertifikaNo`,
            `P_IzlemeNo`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO
