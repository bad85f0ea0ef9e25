-- Company database: lift sites. The saving function, the special maintenance fees, the list view
-- and the registration-number key.

-- A registration number (SicilNo) belongs to one site while it is set; empty and "0" (numbering off)
-- repeat. SicilNoKilit is 1 on a row with a number and NULL otherwise, so the unique key refuses a
-- second site with the same number (error 1062) even when two workstations save at once.
ALTER TABLE `tesis` ADD COLUMN IF NOT EXISTS `SicilNoKilit` TINYINT NULL DEFAULT NULL
GO
DROP TRIGGER IF EXISTS `tesis_sicil_bi`
GO
CREATE TRIGGER `tesis_sicil_bi` BEFORE INSERT ON `tesis` FOR EACH ROW
  SET NEW.`SicilNoKilit` = IF(TRIM(IFNULL(NEW.`SicilNo`, '')) IN ('', '0'), NULL, 1)
GO
DROP TRIGGER IF EXISTS `tesis_sicil_bu`
GO
CREATE TRIGGER `tesis_sicil_bu` BEFORE UPDATE ON `tesis` FOR EACH ROW
  SET NEW.`SicilNoKilit` = IF(TRIM(IFNULL(NEW.`SicilNo`, '')) IN ('', '0'), NULL, 1)
GO
UPDATE `tesis` SET `SicilNoKilit` = IF(TRIM(IFNULL(`SicilNo`, '')) IN ('', '0'), NULL, 1)
 WHERE NOT (`SicilNoKilit` <=> IF(TRIM(IFNULL(`SicilNo`, '')) IN ('', '0'), NULL, 1))
GO
-- Numbers that repeat in a database from before the key keep all but the first site's number
-- readable in the notes and leave the field empty, so the key can be made.
UPDATE `tesis` t
  JOIN (SELECT `SicilNo`, MIN(`TesisId`) AS `Ilk` FROM `tesis` WHERE `SicilNoKilit` = 1
         GROUP BY `SicilNo` HAVING COUNT(*) > 1) d ON d.`SicilNo` = t.`SicilNo` AND t.`TesisId` > d.`Ilk`
   SET t.`Aciklama` = CONCAT(IFNULL(t.`Aciklama`, ''), IF(IFNULL(t.`Aciklama`, '') = '', '', '\n'),
                             'Önceki Sicil No: ', t.`SicilNo`),
       t.`SicilNo` = ''
GO
ALTER TABLE `tesis` ADD UNIQUE KEY IF NOT EXISTS `uq_tesis_SicilNo` (`SicilNo`, `SicilNoKilit`)
GO

-- Saves a site: an existing id is updated, anything else inserted; returns the site's id. Every
-- column the site window shows is written as passed. DurumBakimAck and DurumServisDisiAck belong
-- to the bulk window and the service records as well: an empty value keeps the stored note.
DROP FUNCTION IF EXISTS `tesis_iu`
GO
CREATE FUNCTION `tesis_iu`(
  `P_TesisId` INT, `P_CariId` INT, `P_TesisKodu` VARCHAR(50), `P_ProjeKodu` VARCHAR(50), `P_TesisAdi` VARCHAR(100),
  `P_BolgeId` INT, `P_Adres` VARCHAR(1000), `P_CaddeId` INT, `P_MahalleId` INT, `P_IlceId` INT, `P_IlId` INT,
  `P_UlkeId` INT, `P_PostaKodu` VARCHAR(30), `P_SicilNo` VARCHAR(30), `P_TesisTipId` INT, `P_Sinif` INT,
  `P_MarkaId` INT, `P_Daire` INT, `P_Durak` INT, `P_DurakList` TEXT, `P_Kapasite` INT, `P_TipId` INT,
  `P_Hiz` DOUBLE, `P_Anahtar` INT, `P_DovizId` INT, `P_BakimAyList` VARCHAR(100), `P_BakimUcret` DOUBLE,
  `P_BakimPerId` INT, `P_ServisUcret` DOUBLE, `P_ArizaPerId` INT, `P_Garanti` INT, `P_GarantiTarih` VARCHAR(10),
  `P_KontrolTarih` VARCHAR(10), `P_KontrolRenk` INT, `P_CE` INT, `P_NoBody` VARCHAR(50), `P_NoBodyFirma` VARCHAR(255),
  `P_SeriNo` VARCHAR(50), `P_Standart` VARCHAR(255), `P_Latitude` DOUBLE, `P_Longitude` DOUBLE, `P_Accuracy` DOUBLE,
  `P_SozlesmeNo` VARCHAR(50), `P_SBaslama` VARCHAR(10), `P_SBitis` VARCHAR(10), `P_SFesih` VARCHAR(10),
  `P_DurumBakim` INT, `P_DurumBakimAck` VARCHAR(255), `P_DurumAriza` INT, `P_DurumArizaAck` VARCHAR(255),
  `P_DurumServisDisi` INT, `P_DurumServisDisiAck` VARCHAR(255), `P_YTcKimlik` VARCHAR(20), `P_YetkiliAdi` VARCHAR(100),
  `P_YUnvan` VARCHAR(100), `P_YTelefon` VARCHAR(30), `P_YCep` VARCHAR(30), `P_YFax` VARCHAR(30),
  `P_YEPosta` VARCHAR(100), `P_Aciklama` TEXT, `P_KimlikNo` VARCHAR(50), `P_MontajYili` INT
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_TesisId` > 0 AND EXISTS (SELECT 1 FROM `tesis` WHERE `TesisId` = `P_TesisId`) THEN
    UPDATE `tesis`
       SET `CariId` = `P_CariId`, `TesisKodu` = `P_TesisKodu`, `ProjeKodu` = `P_ProjeKodu`, `TesisAdi` = `P_TesisAdi`,
           `BolgeId` = `P_BolgeId`, `Adres` = `P_Adres`, `CaddeId` = `P_CaddeId`, `MahalleId` = `P_MahalleId`,
           `IlceId` = `P_IlceId`, `IlId` = `P_IlId`, `UlkeId` = `P_UlkeId`, `PostaKodu` = `P_PostaKodu`,
           `SicilNo` = `P_SicilNo`, `TesisTipId` = `P_TesisTipId`, `Sinif` = `P_Sinif`, `MarkaId` = `P_MarkaId`,
           `Daire` = `P_Daire`, `Durak` = `P_Durak`, `DurakList` = `P_DurakList`, `Kapasite` = `P_Kapasite`,
           `TipId` = `P_TipId`, `Hiz` = `P_Hiz`, `Anahtar` = `P_Anahtar`, `DovizId` = `P_DovizId`,
           `BakimAyList` = `P_BakimAyList`, `BakimUcret` = `P_BakimUcret`, `BakimPerId` = `P_BakimPerId`,
           `ServisUcret` = `P_ServisUcret`, `ArizaPerId` = `P_ArizaPerId`, `Garanti` = `P_Garanti`,
           `GarantiTarih` = `P_GarantiTarih`, `KontrolTarih` = `P_KontrolTarih`, `KontrolRenk` = `P_KontrolRenk`,
           `CE` = `P_CE`, `NoBody` = `P_NoBody`, `NoBodyFirma` = `P_NoBodyFirma`, `SeriNo` = `P_SeriNo`,
           `Standart` = `P_Standart`, `Latitude` = `P_Latitude`, `Longitude` = `P_Longitude`, `Accuracy` = `P_Accuracy`,
           `SozlesmeNo` = `P_SozlesmeNo`, `SBaslama` = `P_SBaslama`, `SBitis` = `P_SBitis`, `SFesih` = `P_SFesih`,
           `DurumBakim` = `P_DurumBakim`,
           `DurumBakimAck` = IF(IFNULL(`P_DurumBakimAck`, '') = '', `DurumBakimAck`, `P_DurumBakimAck`),
           `DurumAriza` = `P_DurumAriza`, `DurumArizaAck` = `P_DurumArizaAck`, `DurumServisDisi` = `P_DurumServisDisi`,
           `DurumServisDisiAck` = IF(IFNULL(`P_DurumServisDisiAck`, '') = '', `DurumServisDisiAck`, `P_DurumServisDisiAck`),
           `YTcKimlik` = `P_YTcKimlik`, `YetkiliAdi` = `P_YetkiliAdi`, `YUnvan` = `P_YUnvan`, `YTelefon` = `P_YTelefon`,
           `YCep` = `P_YCep`, `YFax` = `P_YFax`, `YEPosta` = `P_YEPosta`, `Aciklama` = `P_Aciklama`,
           `KimlikNo` = `P_KimlikNo`, `MontajYili` = `P_MontajYili`
     WHERE `TesisId` = `P_TesisId`;
    SET vId = `P_TesisId`;
  ELSE
    INSERT INTO `tesis` (`CariId`, `TesisKodu`, `ProjeKodu`, `TesisAdi`, `BolgeId`, `Adres`, `CaddeId`, `MahalleId`,
                         `IlceId`, `IlId`, `UlkeId`, `PostaKodu`, `SicilNo`, `TesisTipId`, `Sinif`, `MarkaId`, `Daire`,
                         `Durak`, `DurakList`, `Kapasite`, `TipId`, `Hiz`, `Anahtar`, `DovizId`, `BakimAyList`,
                         `BakimUcret`, `BakimPerId`, `ServisUcret`, `ArizaPerId`, `Garanti`, `GarantiTarih`,
                         `KontrolTarih`, `KontrolRenk`, `CE`, `NoBody`, `NoBodyFirma`, `SeriNo`, `Standart`, `Latitude`,
                         `Longitude`, `Accuracy`, `SozlesmeNo`, `SBaslama`, `SBitis`, `SFesih`, `DurumBakim`,
                         `DurumBakimAck`, `DurumAriza`, `DurumArizaAck`, `DurumServisDisi`, `DurumServisDisiAck`,
                         `YTcKimlik`, `YetkiliAdi`, `YUnvan`, `YTelefon`, `YCep`, `YFax`, `YEPosta`, `Aciklama`,
                         `KimlikNo`, `MontajYili`)
    VALUES (`P_CariId`, `P_TesisKodu`, `P_ProjeKodu`, `P_TesisAdi`, `P_BolgeId`, `P_Adres`, `P_CaddeId`, `P_MahalleId`,
            `P_IlceId`, `P_IlId`, `P_UlkeId`, `P_PostaKodu`, `P_SicilNo`, `P_TesisTipId`, `P_Sinif`, `P_MarkaId`, `P_Daire`,
            `P_Durak`, `P_DurakList`, `P_Kapasite`, `P_TipId`, `P_Hiz`, `P_Anahtar`, `P_DovizId`, `P_BakimAyList`,
            `P_BakimUcret`, `P_BakimPerId`, `P_ServisUcret`, `P_ArizaPerId`, `P_Garanti`, `P_GarantiTarih`,
            `P_KontrolTarih`, `P_KontrolRenk`, `P_CE`, `P_NoBody`, `P_NoBodyFirma`, `P_SeriNo`, `P_Standart`, `P_Latitude`,
            `P_Longitude`, `P_Accuracy`, `P_SozlesmeNo`, `P_SBaslama`, `P_SBitis`, `P_SFesih`, `P_DurumBakim`,
            `P_DurumBakimAck`, `P_DurumAriza`, `P_DurumArizaAck`, `P_DurumServisDisi`, `P_DurumServisDisiAck`,
            `P_YTcKimlik`, `P_YetkiliAdi`, `P_YUnvan`, `P_YTelefon`, `P_YCep`, `P_YFax`, `P_YEPosta`, `P_Aciklama`,
            `P_KimlikNo`, `P_MontajYili`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- Saves a special maintenance fee; the period always runs from the first day of a month to the last
-- day of a month. Returns the fee's id.
DROP FUNCTION IF EXISTS `tesis_bakimucret_iu`
GO
CREATE FUNCTION `tesis_bakimucret_iu`(
  `P_BakimUcretId` INT, `P_TesisId` INT, `P_BaslamaTarihi` VARCHAR(10), `P_BitisTarihi` VARCHAR(10),
  `P_Ucret` DOUBLE, `P_Aciklama` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vBas DATE DEFAULT DATE_FORMAT(`P_BaslamaTarihi`, '%Y-%m-01');
  DECLARE vBit DATE DEFAULT LAST_DAY(`P_BitisTarihi`);
  DECLARE vId INT DEFAULT 0;
  IF `P_BakimUcretId` > 0 AND EXISTS (SELECT 1 FROM `tesis_bakimucret` WHERE `BakimUcretId` = `P_BakimUcretId`) THEN
    UPDATE `tesis_bakimucret`
       SET `TesisId` = `P_TesisId`, `BaslamaTarihi` = vBas, `BitisTarihi` = vBit, `Ucret` = `P_Ucret`,
           `Aciklama` = `P_Aciklama`
     WHERE `BakimUcretId` = `P_BakimUcretId`;
    SET vId = `P_BakimUcretId`;
  ELSE
    INSERT INTO `tesis_bakimucret` (`TesisId`, `BaslamaTarihi`, `BitisTarihi`, `Ucret`, `Aciklama`)
    VALUES (`P_TesisId`, vBas, vBit, `P_Ucret`, `P_Aciklama`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- Every site column with the names the lists show. KontrolRenkAck names the inspection label.
CREATE OR REPLACE VIEW `tesis_list_vw` AS
SELECT t.*,
       b.`BolgeKodu`, b.`BolgeAdi`,
       kc.`KodAciklama` AS `CaddeAdi`, km.`KodAciklama` AS `MahalleAdi`, ki.`KodAciklama` AS `IlceAdi`,
       kl.`KodAciklama` AS `IlAdi`, ku.`KodAciklama` AS `UlkeAdi`,
       ks.`KodAciklama` AS `SinifAdi`, kma.`KodAciklama` AS `MarkaAdi`, kt.`KodAciklama` AS `TipAdi`,
       ktt.`KodAciklama` AS `TesisTipAdi`,
       d.`DovizTipi`, d.`DovizAdi`,
       pb.`AdiSoyadi` AS `BakimPerAdi`, pa.`AdiSoyadi` AS `ArizaPerAdi`,
       CASE t.`KontrolRenk` WHEN 1 THEN 'Yeşil' WHEN 2 THEN 'Mavi' WHEN 3 THEN 'Sarı' WHEN 4 THEN 'Kırmızı'
            ELSE '-Muayene Yok-' END AS `KontrolRenkAck`,
       c.`CariTip`, c.`CariKod`, c.`Unvani`, c.`Yetkili`, c.`YCep` AS `CariCep`
  FROM `tesis` t
  JOIN `cari` c ON c.`CariId` = t.`CariId`
  LEFT JOIN `bolge` b ON b.`BolgeId` = t.`BolgeId` AND t.`BolgeId` > 0
  LEFT JOIN `kodlar` kc ON kc.`KodId` = t.`CaddeId` AND t.`CaddeId` > 0
  LEFT JOIN `kodlar` km ON km.`KodId` = t.`MahalleId` AND t.`MahalleId` > 0
  LEFT JOIN `kodlar` ki ON ki.`KodId` = t.`IlceId` AND t.`IlceId` > 0
  LEFT JOIN `kodlar` kl ON kl.`KodId` = t.`IlId` AND t.`IlId` > 0
  LEFT JOIN `kodlar` ku ON ku.`KodId` = t.`UlkeId` AND t.`UlkeId` > 0
  LEFT JOIN `kodlar` ks ON ks.`KodId` = t.`Sinif` AND t.`Sinif` > 0
  LEFT JOIN `kodlar` kma ON kma.`KodId` = t.`MarkaId` AND t.`MarkaId` > 0
  LEFT JOIN `kodlar` kt ON kt.`KodId` = t.`TipId` AND t.`TipId` > 0
  LEFT JOIN `kodlar` ktt ON ktt.`KodId` = t.`TesisTipId` AND t.`TesisTipId` > 0
  LEFT JOIN `doviz` d ON d.`DovizId` = t.`DovizId`
  LEFT JOIN `personel` pb ON pb.`PerId` = t.`BakimPerId` AND t.`BakimPerId` > 0
  LEFT JOIN `personel` pa ON pa.`PerId` = t.`ArizaPerId` AND t.`ArizaPerId` > 0
GO
