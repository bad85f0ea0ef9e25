-- Company database: the saving function of attached files. The content is stored on its own
-- afterwards, as bytes bound to a statement.

DROP FUNCTION IF EXISTS `cari_dosya_iu`
GO
CREATE FUNCTION `cari_dosya_iu`(
  `P_DosyaId` INT,
  `P_DosyaTipi` INT,
  `P_CariId` INT,
  `P_TesisId` INT,
  `P_PerId` INT,
  `P_DosyaAdi` VARCHAR(255),
  `P_Tarih` DATETIME
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `cari_dosya` WHERE `DosyaId` = `P_DosyaId`) THEN
    UPDATE `cari_dosya`
       SET `DosyaTipi` = `P_DosyaTipi`, `CariId` = `P_CariId`, `TesisId` = `P_TesisId`, `PerId` = `P_PerId`,
           `DosyaAdi` = `P_DosyaAdi`, `Tarih` = `P_Tarih`
     WHERE `DosyaId` = `P_DosyaId`;
    RETURN `P_DosyaId`;
  END IF;
  INSERT INTO `cari_dosya` (`DosyaTipi`, `CariId`, `TesisId`, `PerId`, `DosyaAdi`, `Tarih`)
  VALUES (`P_DosyaTipi`, `P_CariId`, `P_TesisId`, `P_PerId`, `P_DosyaAdi`, `P_Tarih`);
  RETURN LAST_INSERT_ID();
END
GO
