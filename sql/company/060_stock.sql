-- Company database: stock cards, depots, stock-code building blocks, stock movements with their
-- barcode labels, and the dispatch notes and depot transfers with their lines.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Stock cards. Ids 1 to 3 are the service, fault and maintenance charge items (installed rows),
-- not goods. KalanAdet is the remaining quantity over all depots (incoming minus outgoing
-- movements); a card without movements holds NULL after a full recount.
CREATE TABLE IF NOT EXISTS `dp_stok` (
  `StokId`       INT NOT NULL AUTO_INCREMENT,
  `StokKodu`     VARCHAR(50)  NOT NULL DEFAULT '',
  `StokAdi`      VARCHAR(255) NULL DEFAULT NULL,
  `KisaAdi`      VARCHAR(100) NULL DEFAULT NULL,
  `MuhasebeKodu` VARCHAR(50)  NULL DEFAULT NULL,
  `Barkod`       VARCHAR(50)  NULL DEFAULT NULL COMMENT 'optional; NULL when empty, unique when given (160_stock.sql)',
  `GrupId`       INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 17',
  `BirimId`      INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 18',
  `OzelKod1`     INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 12',
  `OzelKod2`     INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 13',
  `OzelKod3`     INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 14',
  `OzelKod4`     INT NOT NULL DEFAULT 0 COMMENT 'kodlar type 15',
  `UrunGrupId`   INT NOT NULL DEFAULT 0,
  `UrunMarkaId`  INT NOT NULL DEFAULT 0,
  `UrunModelId`  INT NOT NULL DEFAULT 0,
  `DovizId`      INT NOT NULL DEFAULT 0,
  `Alis`         DOUBLE NOT NULL DEFAULT 0,
  `Satis1`       DOUBLE NOT NULL DEFAULT 0,
  `Satis2`       DOUBLE NOT NULL DEFAULT 0,
  `Satis3`       DOUBLE NOT NULL DEFAULT 0,
  `Kdv`          INT NOT NULL DEFAULT 0,
  `Minimum`      INT NOT NULL DEFAULT 0 COMMENT '0 = no minimum',
  `Aciklama`     TEXT NULL,
  `MobilGoster`  INT NOT NULL DEFAULT 0 COMMENT '1 = offered to the mobile application',
  `KalanAdet`    DOUBLE NULL DEFAULT NULL,
  PRIMARY KEY (`StokId`),
  UNIQUE KEY `uq_dp_stok_StokKodu` (`StokKodu`),
  KEY `ix_dp_stok_StokAdi` (`StokAdi`),
  KEY `ix_dp_stok_GrupId` (`GrupId`),
  KEY `ix_dp_stok_BirimId` (`BirimId`),
  KEY `ix_dp_stok_OzelKod1` (`OzelKod1`),
  KEY `ix_dp_stok_OzelKod2` (`OzelKod2`),
  KEY `ix_dp_stok_OzelKod3` (`OzelKod3`),
  KEY `ix_dp_stok_OzelKod4` (`OzelKod4`),
  KEY `ix_dp_stok_UrunGrupId` (`UrunGrupId`),
  KEY `ix_dp_stok_UrunMarkaId` (`UrunMarkaId`),
  KEY `ix_dp_stok_UrunModelId` (`UrunModelId`),
  KEY `ix_dp_stok_DovizId` (`DovizId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Depots: a store room (PerId 0) or the van stock of one staff member.
CREATE TABLE IF NOT EXISTS `dp_depo` (
  `DepoId`   INT NOT NULL AUTO_INCREMENT,
  `PerId`    INT NOT NULL DEFAULT 0 COMMENT 'staff member whose van stock this is; 0 = store room',
  `DepoAdi`  VARCHAR(100) NULL DEFAULT NULL,
  `Aciklama` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`DepoId`),
  KEY `ix_dp_depo_PerId` (`PerId`),
  KEY `ix_dp_depo_DepoAdi` (`DepoAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Building blocks of stock codes, eight levels deep (Tipi 1 to 8); UstId is the block chosen on
-- the level above (0 on level 1). A code is unique among the blocks of one level and parent.
CREATE TABLE IF NOT EXISTS `dp_stokkod_tanim` (
  `Id`    INT NOT NULL AUTO_INCREMENT,
  `UstId` INT NOT NULL DEFAULT 0,
  `Tipi`  INT NOT NULL DEFAULT 0,
  `Kodu`  VARCHAR(30)  NOT NULL DEFAULT '',
  `Adi`   VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`Id`),
  UNIQUE KEY `uq_dp_stokkod_tanim_kod` (`Tipi`, `UstId`, `Kodu`),
  KEY `ix_dp_stokkod_tanim_UstId` (`UstId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Stock movements: one row per document line and direction. KayitTipi 10 fault voucher,
-- 11 maintenance voucher, 12 invoice, 13 dispatch note, 14 depot transfer; IslemTipi 1 in, 2 out.
-- Writing a line again replaces its movement, so kind, direction, document and line are unique
-- (a transfer line has its two movements told apart by the direction).
CREATE TABLE IF NOT EXISTS `dp_shareket` (
  `SHareketId` INT NOT NULL AUTO_INCREMENT,
  `KayitTipi`  INT NOT NULL DEFAULT 0,
  `IslemTipi`  INT NOT NULL DEFAULT 0,
  `KayitId`    INT NOT NULL DEFAULT 0 COMMENT 'the document',
  `DetayId`    INT NOT NULL DEFAULT 0 COMMENT 'the document line',
  `CariId`     INT NOT NULL DEFAULT 0,
  `TesisId`    INT NOT NULL DEFAULT 0,
  `Tarih`      DATE NULL DEFAULT NULL,
  `BelgeSeri`  VARCHAR(20)  NULL DEFAULT NULL,
  `BelgeNo`    VARCHAR(30)  NULL DEFAULT NULL,
  `DepoId`     INT NOT NULL DEFAULT 0,
  `StokId`     INT NOT NULL DEFAULT 0,
  `StokKodu`   VARCHAR(50)  NULL DEFAULT NULL,
  `StokAdi`    VARCHAR(300) NULL DEFAULT NULL COMMENT 'as written on the document line',
  `StokBirim`  VARCHAR(50)  NULL DEFAULT NULL,
  `Garanti`    INT NOT NULL DEFAULT 0 COMMENT '1 = part replaced under warranty',
  `BirimFiyat` DOUBLE NOT NULL DEFAULT 0,
  `DovizTipi`  VARCHAR(10)  NULL DEFAULT NULL,
  `DovizKuru`  DOUBLE NOT NULL DEFAULT 1,
  `Adet`       DOUBLE NOT NULL DEFAULT 0,
  `KdvOran`    INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`SHareketId`),
  UNIQUE KEY `uq_dp_shareket_satir` (`KayitTipi`, `IslemTipi`, `KayitId`, `DetayId`),
  KEY `ix_dp_shareket_KayitId` (`KayitId`),
  KEY `ix_dp_shareket_DetayId` (`DetayId`),
  KEY `ix_dp_shareket_CariId` (`CariId`),
  KEY `ix_dp_shareket_TesisId` (`TesisId`),
  KEY `ix_dp_shareket_Tarih` (`Tarih`),
  KEY `ix_dp_shareket_DepoId` (`DepoId`),
  KEY `ix_dp_shareket_StokId` (`StokId`, `DepoId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Barcode labels, one per unit received on an incoming movement. SiraNo runs per item;
-- BarkodNo is "1" + StokId (6 digits) + SiraNo (6 digits) and can be edited by the user.
CREATE TABLE IF NOT EXISTS `dp_shareket_barkod` (
  `BarkodId`   INT NOT NULL AUTO_INCREMENT,
  `SHareketId` INT NOT NULL DEFAULT 0,
  `StokId`     INT NOT NULL DEFAULT 0,
  `BarkodNo`   VARCHAR(30) NULL DEFAULT NULL,
  `SiraNo`     INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`BarkodId`),
  UNIQUE KEY `uq_dp_shareket_barkod_sira` (`StokId`, `SiraNo`),
  KEY `ix_dp_shareket_barkod_SHareketId` (`SHareketId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Dispatch notes (KayitTipi 13; IslemTipi 1 incoming, 2 outgoing) and depot transfers
-- (KayitTipi 14, stored with IslemTipi 2).
-- Outgoing dispatch-note numbers (series + number) are unique; incoming notes may repeat the
-- numbers of different suppliers, and transfers are not numbered by the program. CikisIrsaliye
-- carries that rule: a trigger (090_number_guards.sql) sets it on every insert and update to 1 when
-- KayitTipi = 13, IslemTipi = 2 and BelgeNo (trimmed) is neither '' nor '0', else to NULL (never 0). NULLs never collide in a unique key, so a second outgoing note
-- with the same series and number is refused (error 1062) and every other row is free.
-- BelgeSeri and BelgeNo are never NULL ('' for "no series"), so the key holds without a series too.
CREATE TABLE IF NOT EXISTS `dp_dhareket` (
  `DHareketId`    INT NOT NULL AUTO_INCREMENT,
  `KayitTipi`     INT NOT NULL DEFAULT 0,
  `IslemTipi`     INT NOT NULL DEFAULT 0,
  `CariId`        INT NOT NULL DEFAULT 0,
  `TesisId`       INT NOT NULL DEFAULT 0,
  `Tarih`         DATE NULL DEFAULT NULL,
  `Saat`          TIME NULL DEFAULT NULL,
  `BelgeSeri`     VARCHAR(20) NOT NULL DEFAULT '',
  `BelgeNo`       VARCHAR(30) NOT NULL DEFAULT '',
  `Tutar`         DOUBLE NOT NULL DEFAULT 0,
  `KdvOran1`      INT NOT NULL DEFAULT 0,
  `KdvTutar1`     DOUBLE NOT NULL DEFAULT 0,
  `KdvOran2`      INT NOT NULL DEFAULT 0,
  `KdvTutar2`     DOUBLE NOT NULL DEFAULT 0,
  `KdvOran3`      INT NOT NULL DEFAULT 0,
  `KdvTutar3`     DOUBLE NOT NULL DEFAULT 0,
  `GenelToplam`   DOUBLE NOT NULL DEFAULT 0,
  `Aciklama`      VARCHAR(500) NULL DEFAULT NULL,
  `CikisIrsaliye` TINYINT NULL DEFAULT NULL COMMENT '1 on a numbered outgoing dispatch note, else NULL',
  PRIMARY KEY (`DHareketId`),
  UNIQUE KEY `uq_dp_dhareket_cikis_belge` (`BelgeSeri`, `BelgeNo`, `CikisIrsaliye`),
  KEY `ix_dp_dhareket_tur_tarih` (`KayitTipi`, `IslemTipi`, `Tarih`),
  KEY `ix_dp_dhareket_CariId` (`CariId`),
  KEY `ix_dp_dhareket_TesisId` (`TesisId`),
  KEY `ix_dp_dhareket_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Lines of dispatch notes and transfers. DepoId is the depot the goods enter or leave (the
-- giving depot of a transfer), VirmanId the receiving depot of a transfer. FaturaId/FDetayId link
-- the invoice and invoice line the line was invoiced with; 0 while not invoiced.
CREATE TABLE IF NOT EXISTS `dp_dhdetay` (
  `DhDetayId`  INT NOT NULL AUTO_INCREMENT,
  `DHareketId` INT NOT NULL DEFAULT 0,
  `DepoId`     INT NOT NULL DEFAULT 0,
  `VirmanId`   INT NOT NULL DEFAULT 0,
  `FaturaId`   INT NOT NULL DEFAULT 0,
  `FDetayId`   INT NOT NULL DEFAULT 0,
  `StokId`     INT NOT NULL DEFAULT 0,
  `StokKodu`   VARCHAR(50)  NULL DEFAULT NULL,
  `StokAdi`    VARCHAR(255) NULL DEFAULT NULL,
  `StokBirim`  VARCHAR(50)  NULL DEFAULT NULL,
  `FiyatTipi`  INT NOT NULL DEFAULT 0,
  `BirimFiyat` DOUBLE NOT NULL DEFAULT 0,
  `DovizTipi`  VARCHAR(10)  NULL DEFAULT NULL,
  `DovizKuru`  DOUBLE NOT NULL DEFAULT 1,
  `Adet`       DOUBLE NOT NULL DEFAULT 0,
  `KdvOran`    INT NOT NULL DEFAULT 0,
  `Aciklama`   VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`DhDetayId`),
  KEY `ix_dp_dhdetay_DHareketId` (`DHareketId`),
  KEY `ix_dp_dhdetay_DepoId` (`DepoId`),
  KEY `ix_dp_dhdetay_VirmanId` (`VirmanId`),
  KEY `ix_dp_dhdetay_FaturaId` (`FaturaId`),
  KEY `ix_dp_dhdetay_FDetayId` (`FDetayId`),
  KEY `ix_dp_dhdetay_StokId` (`StokId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
