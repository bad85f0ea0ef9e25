-- Company database: the saving functions of code lists, regions, the address hierarchy of region
-- codes, currencies and staff. Each inserts a row when no row has the given key (0 for a new one),
-- otherwise updates it, and returns the id of the row written.

DROP FUNCTION IF EXISTS `bolge_iu`
GO
CREATE FUNCTION `bolge_iu`(
  `P_BolgeId` INT,
  `P_BolgeKodu` VARCHAR(150),
  `P_BolgeAdi` VARCHAR(100),
  `P_Aciklama` TEXT,
  `P_Oncelik` INT,
  `P_BakimPerId` INT,
  `P_ArizaPerId` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `bolge` WHERE `BolgeId` = `P_BolgeId`) THEN
    UPDATE `bolge`
       SET `BolgeKodu` = `P_BolgeKodu`, `BolgeAdi` = `P_BolgeAdi`, `Aciklama` = `P_Aciklama`, `Oncelik` = `P_Oncelik`,
           `BakimPerId` = IFNULL(`P_BakimPerId`, 0), `ArizaPerId` = IFNULL(`P_ArizaPerId`, 0)
     WHERE `BolgeId` = `P_BolgeId`;
    RETURN `P_BolgeId`;
  END IF;
  INSERT INTO `bolge` (`BolgeKodu`, `BolgeAdi`, `Aciklama`, `Oncelik`, `BakimPerId`, `ArizaPerId`)
  VALUES (`P_BolgeKodu`, `P_BolgeAdi`, `P_Aciklama`, IFNULL(`P_Oncelik`, 0), IFNULL(`P_BakimPerId`, 0), IFNULL(`P_ArizaPerId`, 0));
  RETURN LAST_INSERT_ID();
END
GO

DROP FUNCTION IF EXISTS `prm_ulke_iu`
GO
CREATE FUNCTION `prm_ulke_iu`(
  `P_Id` INT,
  `P_UstId` INT,
  `P_Tipi` INT,
  `P_Kodu` VARCHAR(30),
  `P_KisaAd` VARCHAR(50),
  `P_Adi` VARCHAR(100)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `prm_ulke` WHERE `Id` = `P_Id`) THEN
    UPDATE `prm_ulke`
       SET `UstId` = `P_UstId`, `Tipi` = `P_Tipi`, `Kodu` = `P_Kodu`, `KisaAd` = `P_KisaAd`, `Adi` = `P_Adi`
     WHERE `Id` = `P_Id`;
    RETURN `P_Id`;
  END IF;
  INSERT INTO `prm_ulke` (`UstId`, `Tipi`, `Kodu`, `KisaAd`, `Adi`) VALUES (`P_UstId`, `P_Tipi`, `P_Kodu`, `P_KisaAd`, `P_Adi`);
  RETURN LAST_INSERT_ID();
END
GO

DROP FUNCTION IF EXISTS `doviz_iu`
GO
CREATE FUNCTION `doviz_iu`(
  `P_DovizId` INT,
  `P_DovizTipi` VARCHAR(3),
  `P_KisaAdi` VARCHAR(3),
  `P_DovizAdi` VARCHAR(100)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `doviz` WHERE `DovizId` = `P_DovizId`) THEN
    UPDATE `doviz` SET `DovizTipi` = `P_DovizTipi`, `KisaAdi` = `P_KisaAdi`, `DovizAdi` = `P_DovizAdi`
     WHERE `DovizId` = `P_DovizId`;
    RETURN `P_DovizId`;
  END IF;
  INSERT INTO `doviz` (`DovizTipi`, `KisaAdi`, `DovizAdi`) VALUES (`P_DovizTipi`, `P_KisaAdi`, `P_DovizAdi`);
  RETURN LAST_INSERT_ID();
END
GO

DROP FUNCTION IF EXISTS `personel_iu`
GO
CREATE FUNCTION `personel_iu`(
  `P_PerId` INT,
  `P_AdiSoyadi` VARCHAR(50),
  `P_Unvani` VARCHAR(50),
  `P_TCKimlik` VARCHAR(11),
  `P_DYeri` VARCHAR(50),
  `P_DTarih` DATE,
  `P_Cinsiyet` VARCHAR(10),
  `P_KanGrubu` VARCHAR(10),
  `P_Boy` VARCHAR(5),
  `P_Kilo` VARCHAR(5),
  `P_MedeniHal` VARCHAR(10),
  `P_EgitimId` INT,
  `P_EhliyetTipi` VARCHAR(10),
  `P_EhliyetNo` VARCHAR(15),
  `P_DepartmanId` INT,
  `P_SSKNo` VARCHAR(15),
  `P_IseGiris` DATE,
  `P_IstenCikis` DATE,
  `P_Telefon1` VARCHAR(20),
  `P_Telefon2` VARCHAR(20),
  `P_Adres` VARCHAR(255),
  `P_IlceId` INT,
  `P_IlId` INT,
  `P_EPosta` VARCHAR(100),
  `P_YakinAdi` VARCHAR(50),
  `P_YakinTel` VARCHAR(20),
  `P_Aciklama` VARCHAR(1000),
  `P_GorevIdari` INT,
  `P_GorevBakim` INT,
  `P_GorevAriza` INT,
  `P_GunlukBakim` INT,
  `P_BelgeTipi` TINYINT,
  `P_BelgeNo` VARCHAR(50),
  `P_GcrTarihi` DATETIME
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  IF EXISTS (SELECT 1 FROM `personel` WHERE `PerId` = `P_PerId`) THEN
    UPDATE `personel`
       SET `AdiSoyadi` = `P_AdiSoyadi`,
           `Unvani` = `P_Unvani`,
           `TCKimlik` = `P_TCKimlik`,
           `DYeri` = `P_DYeri`,
           `DTarih` = `P_DTarih`,
           `Cinsiyet` = `P_Cinsiyet`,
           `KanGrubu` = `P_KanGrubu`,
           `Boy` = `P_Boy`,
           `Kilo` = `P_Kilo`,
           `MedeniHal` = `P_MedeniHal`,
           `EgitimId` = `P_EgitimId`,
           `EhliyetTipi` = `P_EhliyetTipi`,
           `EhliyetNo` = `P_EhliyetNo`,
           `DepartmanId` = `P_DepartmanId`,
           `SSKNo` = `P_SSKNo`,
           `IseGiris` = `P_IseGiris`,
           `IstenCikis` = `P_IstenCikis`,
           `Telefon1` = `P_Telefon1`,
           `Telefon2` = `P_Telefon2`,
           `Adres` = `P_Adres`,
           `IlceId` = `P_IlceId`,
           `IlId` = `P_IlId`,
           `EPosta` = `P_EPosta`,
           `YakinAdi` = `P_YakinAdi`,
           `YakinTel` = `P_YakinTel`,
           `Aciklama` = `P_Aciklama`,
           `GorevIdari` = `P_GorevIdari`,
           `GorevBakim` = `P_GorevBakim`,
           `GorevAriza` = `P_GorevAriza`,
           `GunlukBakim` = `P_GunlukBakim`,
           `BelgeTipi` = `P_BelgeTipi`,
           `BelgeNo` = `P_BelgeNo`,
           `GcrTarihi` = `P_GcrTarihi`
     WHERE `PerId` = `P_PerId`;
    RETURN `P_PerId`;
  END IF;
  INSERT INTO `personel` (`AdiSoyadi`, `Unvani`, `TCKimlik`, `DYeri`, `DTarih`, `Cinsiyet`, `KanGrubu`, `Boy`, `Kilo`, `MedeniHal`, `EgitimId`, `EhliyetTipi`, `EhliyetNo`, `DepartmanId`, `SSKNo`, `IseGiris`, `IstenCikis`, `Telefon1`, `Telefon2`, `Adres`, `IlceId`, `IlId`, `EPosta`, `YakinAdi`, `YakinTel`, `Aciklama`, `GorevIdari`, `GorevBakim`, `GorevAriza`, `GunlukBakim`, `BelgeTipi`, `BelgeNo`, `GcrTarihi`)
  VALUES (`P_AdiSoyadi`, `P_Unvani`, `P_TCKimlik`, `P_DYeri`, `P_DTarih`, `P_Cinsiyet`, `P_KanGrubu`, `P_Boy`, `P_Kilo`, `P_MedeniHal`, `P_EgitimId`, `P_EhliyetTipi`, `P_EhliyetNo`, `P_DepartmanId`, `P_SSKNo`, `P_IseGiris`, `P_IstenCikis`, `P_Telefon1`, `P_Telefon2`, `P_Adres`, `P_IlceId`, `P_IlId`, `P_EPosta`, `P_YakinAdi`, `P_YakinTel`, `P_Aciklama`, `P_GorevIdari`, `P_GorevBakim`, `P_GorevAriza`, `P_GunlukBakim`, `P_BelgeTipi`, `P_BelgeNo`, `P_GcrTarihi`);
  RETURN LAST_INSERT_ID();
END
GO
