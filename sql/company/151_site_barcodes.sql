-- Company database: the barcodes of sites that the mobile devices scan. The saving function and
-- the list view the barcode windows and the labels read.

-- Saves one barcode: an existing id is updated, anything else inserted. A number another barcode
-- holds is refused by the unique key on BarkodNo (error 1062). Returns the barcode's id (the
-- insert's own id).
DROP FUNCTION IF EXISTS `tesis_barkod_iu`
GO
CREATE FUNCTION `tesis_barkod_iu`(
  `P_BarkodId` INT, `P_TesisId` INT, `P_BarkodTipi` INT, `P_BarkodNo` VARCHAR(50), `P_Aciklama` VARCHAR(255)
) RETURNS INT
MODIFIES SQL DATA
BEGIN
  DECLARE vId INT DEFAULT 0;
  IF `P_BarkodId` > 0 AND EXISTS (SELECT 1 FROM `tesis_barkod` WHERE `BarkodId` = `P_BarkodId`) THEN
    UPDATE `tesis_barkod`
       SET `TesisId` = `P_TesisId`, `BarkodTipi` = `P_BarkodTipi`, `BarkodNo` = `P_BarkodNo`, `Aciklama` = `P_Aciklama`
     WHERE `BarkodId` = `P_BarkodId`;
    SET vId = `P_BarkodId`;
  ELSE
    INSERT INTO `tesis_barkod` (`TesisId`, `BarkodTipi`, `BarkodNo`, `Aciklama`)
    VALUES (`P_TesisId`, `P_BarkodTipi`, `P_BarkodNo`, `P_Aciklama`);
    SET vId = LAST_INSERT_ID();
  END IF;
  RETURN vId;
END
GO

-- One row per barcode with its site, the site's customer, region and maintenance staff, and the
-- names of the site's address codes. BarkodTipiAdi is the kind's name as the windows show it.
CREATE OR REPLACE VIEW `tesis_barkod_vw` AS
SELECT b.`BarkodId`, b.`BarkodNo`, b.`BarkodTipi`,
       CASE b.`BarkodTipi` WHEN 0 THEN 'Genel' WHEN 1 THEN 'Kabin ve Durak Kapıları'
                           WHEN 2 THEN 'Kuyu Dibi & Kuyu' WHEN 3 THEN 'Makina Dairesi' ELSE '' END AS `BarkodTipiAdi`,
       b.`Aciklama`,
       t.`CariId`, c.`CariTip`, c.`CariKod`, c.`Unvani`,
       t.`TesisId`, t.`TesisKodu`, t.`TesisAdi`, t.`SFesih`, t.`DurumBakim`,
       t.`BakimPerId`, p.`AdiSoyadi` AS `BakimPerAdi`,
       t.`BolgeId`, g.`BolgeKodu`, g.`BolgeAdi`,
       t.`Adres`, t.`CaddeId`, kc.`KodAciklama` AS `CaddeAdi`, t.`MahalleId`, km.`KodAciklama` AS `MahalleAdi`,
       t.`IlceId`, ki.`KodAciklama` AS `IlceAdi`, t.`IlId`, kl.`KodAciklama` AS `IlAdi`,
       t.`UlkeId`, ku.`KodAciklama` AS `UlkeAdi`
  FROM `tesis_barkod` b
  JOIN `tesis` t ON t.`TesisId` = b.`TesisId`
  LEFT JOIN `cari` c ON c.`CariId` = t.`CariId`
  LEFT JOIN `bolge` g ON g.`BolgeId` = t.`BolgeId` AND t.`BolgeId` > 0
  LEFT JOIN `personel` p ON p.`PerId` = t.`BakimPerId` AND t.`BakimPerId` > 0
  LEFT JOIN `kodlar` kc ON kc.`KodId` = t.`CaddeId`
  LEFT JOIN `kodlar` km ON km.`KodId` = t.`MahalleId`
  LEFT JOIN `kodlar` ki ON ki.`KodId` = t.`IlceId`
  LEFT JOIN `kodlar` kl ON kl.`KodId` = t.`IlId`
  LEFT JOIN `kodlar` ku ON ku.`KodId` = t.`UlkeId`
GO
