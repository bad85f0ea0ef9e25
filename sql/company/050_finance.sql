-- Company database: invoicing and finance. Invoices with their lines, the customer ledger,
-- cash boxes and bank accounts with their movements, daily exchange rates, cheques and notes,
-- vehicles and their expenses, and the work tables that hold running balances for the lists.

-- Invoices ------------------------------------------------------------------------------------

-- One row per invoice. IslemTipi 1 purchase ("Giriş"), 2 sales ("Çıkış"); FaturaDurum 1 active,
-- 0 cancelled. Amounts in lira, stored unrounded.
--
-- SatisNoKilit guards the number of sales invoices: a trigger (090_number_guards.sql) sets it on
-- every insert and update to 1 when IslemTipi = 2 and FaturaNo is neither '' nor '0', else to NULL.
-- The unique key then refuses a second sales invoice with the same series and number (error 1062),
-- while purchase invoices (NULL) may repeat the numbers of different suppliers, and the empty
-- number and "0" are never taken. FaturaSeri and FaturaNo are never NULL ('' for "no series"), so
-- the key also holds for invoices without a series. Cancelled invoices keep their number.
CREATE TABLE IF NOT EXISTS `ch_fatura` (
  `FaturaId` INT NOT NULL AUTO_INCREMENT,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `IslemTipi` INT NOT NULL DEFAULT 0,
  `CariId` INT NOT NULL DEFAULT 0,
  `PerId` INT NOT NULL DEFAULT 0,
  `FaturaSeri` VARCHAR(20) NOT NULL DEFAULT '',
  `FaturaNo` VARCHAR(30) NOT NULL DEFAULT '',
  `Tarih` DATE NULL DEFAULT NULL,
  `Saat` TIME NULL DEFAULT NULL,
  `FaturaTutar` DOUBLE NOT NULL DEFAULT 0,
  `IndirimTutar` DOUBLE NOT NULL DEFAULT 0,
  `KdvOran1` INT NOT NULL DEFAULT 0,
  `KdvTutar1` DOUBLE NOT NULL DEFAULT 0,
  `KdvOran2` INT NOT NULL DEFAULT 0,
  `KdvTutar2` DOUBLE NOT NULL DEFAULT 0,
  `KdvOran3` INT NOT NULL DEFAULT 0,
  `KdvTutar3` DOUBLE NOT NULL DEFAULT 0,
  `Tevkifat` INT NOT NULL DEFAULT 0,
  `OranPay` INT NOT NULL DEFAULT 0,
  `OranPayda` INT NOT NULL DEFAULT 0,
  `KdvTevkifat` DOUBLE NOT NULL DEFAULT 0,
  `GenelToplam` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `IrsaliyeList` TEXT NULL,
  `FaturaDurum` INT NOT NULL DEFAULT 0,
  `TopluBakim` INT NOT NULL DEFAULT 0,
  `TopluAdet` INT NOT NULL DEFAULT 0,
  `TopluTutar` DOUBLE NOT NULL DEFAULT 0,
  `TopluAciklama` VARCHAR(255) NULL DEFAULT NULL,
  `SMSMesajId` INT NOT NULL DEFAULT 0,
  `EFatura` TINYINT NULL DEFAULT 0 COMMENT '0: Normal 1: EFatura',
  `EFaturaIade` TINYINT NULL DEFAULT 0,
  `EFaturaSeri` VARCHAR(3) NULL DEFAULT NULL,
  `EFaturaNo` INT NOT NULL DEFAULT 0,
  `EArsivSeri` VARCHAR(3) NULL DEFAULT NULL,
  `EArsivNo` INT NOT NULL DEFAULT 0,
  `eFaturaUUID` VARCHAR(36) NULL DEFAULT NULL,
  `eFaturaBelgeTuru` INT NOT NULL DEFAULT 0,
  `eFaturaRefId` INT NOT NULL DEFAULT 0,
  `eFaturaDurumu` INT NOT NULL DEFAULT 0,
  `eFaturaAciklama` VARCHAR(255) NULL DEFAULT NULL,
  `eFaturaBase64` LONGTEXT NULL,
  `eFaturaHash` VARCHAR(32) NULL DEFAULT NULL,
  `SatisNoKilit` TINYINT NULL DEFAULT NULL,
  PRIMARY KEY (`FaturaId`),
  UNIQUE KEY `uq_ch_fatura_satisno` (`FaturaSeri`, `FaturaNo`, `SatisNoKilit`),
  KEY `ix_ch_fatura_FaturaNo` (`FaturaNo`),
  KEY `ix_ch_fatura_CariId` (`CariId`),
  KEY `ix_ch_fatura_PerId` (`PerId`),
  KEY `ix_ch_fatura_Tarih` (`Tarih`),
  KEY `ix_ch_fatura_IslemTipi` (`IslemTipi`, `Tarih`),
  KEY `ix_ch_fatura_SMSMesajId` (`SMSMesajId`),
  KEY `ix_ch_fatura_eFaturaUUID` (`eFaturaUUID`),
  KEY `ix_ch_fatura_eFaturaDurumu` (`eFaturaDurumu`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- One row per invoice line. StokId 1 to 3 are the service items of the settings; DovizKuru is the
-- rate of the line's currency to lira at entry (1 for lira). StokAdi is wider than a stock name
-- because the service invoicing writes names with a month or " (Garantili)" added.
CREATE TABLE IF NOT EXISTS `ch_faturadetay` (
  `FaturaDetayId` INT NOT NULL AUTO_INCREMENT,
  `FaturaId` INT NOT NULL DEFAULT 0,
  `TesisId` INT NOT NULL DEFAULT 0,
  `DepoId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `BakimAy` INT NOT NULL DEFAULT 0,
  `StokId` INT NOT NULL DEFAULT 0,
  `StokKodu` VARCHAR(50) NULL DEFAULT NULL,
  `StokAdi` VARCHAR(300) NULL DEFAULT NULL,
  `StokBirim` VARCHAR(50) NULL DEFAULT NULL,
  `BirimFiyat` DOUBLE NOT NULL DEFAULT 0,
  `DovizTipi` VARCHAR(10) NULL DEFAULT NULL,
  `DovizKuru` DOUBLE NOT NULL DEFAULT 1,
  `Adet` DOUBLE NOT NULL DEFAULT 0,
  `KdvOran` INT NOT NULL DEFAULT 0,
  `Garantili` INT NOT NULL DEFAULT 0,
  `FiyatTipi` INT NOT NULL DEFAULT 0,
  `Aciklama` VARCHAR(255) NULL DEFAULT NULL,
  PRIMARY KEY (`FaturaDetayId`),
  KEY `ix_ch_faturadetay_FaturaId` (`FaturaId`),
  KEY `ix_ch_faturadetay_TesisId` (`TesisId`, `BakimAy`),
  KEY `ix_ch_faturadetay_DepoId` (`DepoId`),
  KEY `ix_ch_faturadetay_StokId` (`StokId`),
  KEY `ix_ch_faturadetay_StokKodu` (`StokKodu`),
  KEY `ix_ch_faturadetay_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Customer ledger -----------------------------------------------------------------------------

-- One row per ledger movement. KayitTipi: 0 carry-over, 1 invoice, 2 collection, 3 debit note,
-- 4 credit note, 5 payment, 8 bank in, 9 bank out, 10 cheques in, 11 cheques out. KayitId points
-- to the invoice (1), the cash movement (2, 5) or the bank movement (8, 9); 0 otherwise.
--
-- TahsilatNoKilit guards collection receipt numbers: a trigger (090_number_guards.sql) sets it on
-- every insert and update to 1 when KayitTipi = 2 and MakbuzNo is neither '' nor '0', else to
-- NULL. Two collections cannot then share a receipt number, while invoices, notes, cheque
-- movements and carried-over rows (NULL) may repeat numbers freely.
CREATE TABLE IF NOT EXISTS `ch_carihareket` (
  `CariHareketId` INT NOT NULL AUTO_INCREMENT,
  `CariId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `MakbuzNo` VARCHAR(50) NULL DEFAULT NULL,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `PerId` INT NOT NULL DEFAULT 0,
  `Tahsildar` VARCHAR(100) NULL DEFAULT NULL,
  `SMSMesajId` INT NOT NULL DEFAULT 0,
  `TahsilatNoKilit` TINYINT NULL DEFAULT NULL,
  PRIMARY KEY (`CariHareketId`),
  UNIQUE KEY `uq_ch_carihareket_tahsilatno` (`MakbuzNo`, `TahsilatNoKilit`),
  KEY `ix_ch_carihareket_CariId` (`CariId`, `Tarih`),
  KEY `ix_ch_carihareket_Tarih` (`Tarih`),
  KEY `ix_ch_carihareket_KayitId` (`KayitId`, `KayitTipi`),
  KEY `ix_ch_carihareket_KayitTipi` (`KayitTipi`),
  KEY `ix_ch_carihareket_PerId` (`PerId`),
  KEY `ix_ch_carihareket_SMSMesajId` (`SMSMesajId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Running balances -----------------------------------------------------------------------------

-- Work tables of the running-balance procedures (ch_carihareket_yuruyenbakiye,
-- ch_kasahareket_yuruyenbakiye, ch_bankahareket_yuruyenbakiye). Each holds rows per database
-- connection: the procedure first deletes the rows with BaglantiId = CONNECTION_ID(), then
-- inserts the listed movements with that BaglantiId; the lists read only their own connection's
-- rows. So two users listing the same customer, box or account with different dates each see
-- their own list. A carried-over line that the procedure adds itself uses the movement id 0.
CREATE TABLE IF NOT EXISTS `tmp_cariHareket` (
  `BaglantiId` BIGINT UNSIGNED NOT NULL DEFAULT 0,
  `CariHareketId` INT NOT NULL DEFAULT 0,
  `CariId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `MakbuzNo` VARCHAR(50) NULL DEFAULT NULL,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Bakiye` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `Tahsildar` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`BaglantiId`, `CariHareketId`),
  KEY `ix_tmp_cariHareket_CariId` (`CariId`, `Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `tmp_KasaHareket` (
  `BaglantiId` BIGINT UNSIGNED NOT NULL DEFAULT 0,
  `KasaHareketId` INT NOT NULL DEFAULT 0,
  `KasaId` INT NOT NULL DEFAULT 0,
  `KasaAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Tarih` DATE NULL DEFAULT NULL,
  `MakbuzNo` VARCHAR(50) NULL DEFAULT NULL,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Bakiye` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `Tahsildar` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`BaglantiId`, `KasaHareketId`),
  KEY `ix_tmp_KasaHareket_KasaId` (`KasaId`, `Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

CREATE TABLE IF NOT EXISTS `tmp_bankahareket` (
  `BaglantiId` BIGINT UNSIGNED NOT NULL DEFAULT 0,
  `BankaHareketId` INT NOT NULL DEFAULT 0,
  `BankaId` INT NOT NULL DEFAULT 0,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `IslemTipi` INT NOT NULL DEFAULT 0,
  `DekontNo` VARCHAR(50) NULL DEFAULT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  `DovizKur` DOUBLE NOT NULL DEFAULT 1,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Bakiye` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  PRIMARY KEY (`BaglantiId`, `BankaHareketId`),
  KEY `ix_tmp_bankahareket_BankaId` (`BankaId`, `Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Cash boxes -----------------------------------------------------------------------------------

-- Cash boxes. The code is optional (a box added by name from the ledger has none), so it is not
-- unique.
CREATE TABLE IF NOT EXISTS `ch_kasakart` (
  `KasaId` INT NOT NULL AUTO_INCREMENT,
  `KasaKodu` VARCHAR(30) NULL DEFAULT NULL,
  `KasaAdi` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`KasaId`),
  KEY `ix_ch_kasakart_KasaAdi` (`KasaAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Cash movements: Borc is money into the box, Alacak money out. KayitTipi 0 carry-over,
-- 2 collection and 5 payment (KayitId = the ledger row), 6 cash in, 7 cash out, 22 staff payment
-- (KayitId = the staff movement).
CREATE TABLE IF NOT EXISTS `ch_kasahareket` (
  `KasaHareketId` INT NOT NULL AUTO_INCREMENT,
  `KasaId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `MakbuzNo` VARCHAR(50) NULL DEFAULT NULL,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `Tahsildar` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`KasaHareketId`),
  KEY `ix_ch_kasahareket_KasaId` (`KasaId`, `Tarih`),
  KEY `ix_ch_kasahareket_Tarih` (`Tarih`),
  KEY `ix_ch_kasahareket_KayitId` (`KayitId`, `KayitTipi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Bank accounts -------------------------------------------------------------------------------

-- Bank accounts, each in one currency (DovizId of doviz). HesapTipi is always 0.
CREATE TABLE IF NOT EXISTS `ch_banka` (
  `BankaId` INT NOT NULL AUTO_INCREMENT,
  `BankaKod` VARCHAR(30) NULL DEFAULT NULL,
  `BankaAdi` VARCHAR(100) NULL DEFAULT NULL,
  `SubeAdi` VARCHAR(100) NULL DEFAULT NULL,
  `HesapTipi` INT NOT NULL DEFAULT 0,
  `HesapNo` VARCHAR(50) NULL DEFAULT NULL,
  `IbanNo` VARCHAR(50) NULL DEFAULT NULL,
  `Yetkili` VARCHAR(100) NULL DEFAULT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`BankaId`),
  KEY `ix_ch_banka_BankaKod` (`BankaKod`),
  KEY `ix_ch_banka_BankaAdi` (`BankaAdi`),
  KEY `ix_ch_banka_DovizId` (`DovizId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Bank movements: Borc money in, Alacak money out, both in the movement's currency; lira values
-- are the amounts times DovizKur. IslemTipi is a code of type 30. KayitTipi 0 carry-over,
-- 8 bank in, 9 bank out (KayitId = the ledger row when written by the ledger, else 0).
CREATE TABLE IF NOT EXISTS `ch_bankahareket` (
  `BankaHareketId` INT NOT NULL AUTO_INCREMENT,
  `BankaId` INT NOT NULL DEFAULT 0,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `IslemTipi` INT NOT NULL DEFAULT 0,
  `DekontNo` VARCHAR(50) NULL DEFAULT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  `DovizKur` DOUBLE NOT NULL DEFAULT 1,
  `Borc` DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  PRIMARY KEY (`BankaHareketId`),
  KEY `ix_ch_bankahareket_BankaId` (`BankaId`, `Tarih`),
  KEY `ix_ch_bankahareket_Tarih` (`Tarih`),
  KEY `ix_ch_bankahareket_KayitId` (`KayitId`, `KayitTipi`),
  KEY `ix_ch_bankahareket_IslemTipi` (`IslemTipi`),
  KEY `ix_ch_bankahareket_DovizId` (`DovizId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Exchange rates ------------------------------------------------------------------------------

-- Daily rates: lira per unit of a currency, one row per currency and day. The base currency
-- (DovizId 1) has no rates. dovizkur_iu with id 0 updates the row of that currency and day when
-- one exists (INSERT ... ON DUPLICATE KEY UPDATE), so a rate typed in twice replaces the first.
CREATE TABLE IF NOT EXISTS `dovizkur` (
  `DovizKurId` INT NOT NULL AUTO_INCREMENT,
  `DovizId` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NOT NULL,
  `Kur` DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (`DovizKurId`),
  UNIQUE KEY `uq_dovizkur_doviz_tarih` (`DovizId`, `Tarih`),
  KEY `ix_dovizkur_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Cheques and notes ---------------------------------------------------------------------------

-- One cheque or promissory note. KayitTur 1 own, 2 a customer's; EvrakTur 1 cheque, 2 note;
-- Durum 1 portfolio, 2 clearing, 3 endorsed, 4 collected, 5 collateral, 6 dishonoured.
-- BankaId, SubeId and KesideId are codes of types 31, 32 and 1 (not ch_banka); the names are
-- kept as typed. Paper numbers repeat across banks, so CekNo is not unique.
CREATE TABLE IF NOT EXISTS `ch_cekkart` (
  `CekId` INT NOT NULL AUTO_INCREMENT,
  `KayitTur` INT NOT NULL DEFAULT 0,
  `EvrakTur` INT NOT NULL DEFAULT 0,
  `KayitTarih` DATE NULL DEFAULT NULL,
  `Durum` INT NOT NULL DEFAULT 0,
  `CekNo` VARCHAR(50) NULL DEFAULT NULL,
  `BankaId` INT NOT NULL DEFAULT 0,
  `BankaAdi` VARCHAR(100) NULL DEFAULT NULL,
  `SubeId` INT NOT NULL DEFAULT 0,
  `SubeAdi` VARCHAR(100) NULL DEFAULT NULL,
  `KesideId` INT NOT NULL DEFAULT 0,
  `KesideAdi` VARCHAR(100) NULL DEFAULT NULL,
  `KesideTarih` DATE NULL DEFAULT NULL,
  `VadeTarih` DATE NULL DEFAULT NULL,
  `CekSahibi` VARCHAR(100) NULL DEFAULT NULL,
  `Cirolayan` VARCHAR(100) NULL DEFAULT NULL,
  `DovizId` INT NOT NULL DEFAULT 0,
  `DovizKur` DOUBLE NOT NULL DEFAULT 1,
  `Tutar` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  PRIMARY KEY (`CekId`),
  KEY `ix_ch_cekkart_CekNo` (`CekNo`),
  KEY `ix_ch_cekkart_Durum` (`Durum`),
  KEY `ix_ch_cekkart_VadeTarih` (`VadeTarih`),
  KEY `ix_ch_cekkart_BankaId` (`BankaId`),
  KEY `ix_ch_cekkart_SubeId` (`SubeId`),
  KEY `ix_ch_cekkart_KesideId` (`KesideId`),
  KEY `ix_ch_cekkart_DovizId` (`DovizId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- One paper in one ledger movement of kind 10 (taken) or 11 (given); KayitId is the CariHareketId,
-- Tutar the paper's lira amount, Durum the state the paper got.
CREATE TABLE IF NOT EXISTS `ch_cekhareket` (
  `CekHareketId` INT NOT NULL AUTO_INCREMENT,
  `CekId` INT NOT NULL DEFAULT 0,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `KayitId` INT NOT NULL DEFAULT 0,
  `IslemTarih` DATE NULL DEFAULT NULL,
  `Tutar` DOUBLE NOT NULL DEFAULT 0,
  `Durum` INT NOT NULL DEFAULT 0,
  PRIMARY KEY (`CekHareketId`),
  KEY `ix_ch_cekhareket_CekId` (`CekId`, `KayitTipi`),
  KEY `ix_ch_cekhareket_KayitId` (`KayitId`, `KayitTipi`),
  KEY `ix_ch_cekhareket_IslemTarih` (`IslemTarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Vehicles ------------------------------------------------------------------------------------

-- The firm's vehicles. The code is optional, so it is not unique.
CREATE TABLE IF NOT EXISTS `ch_arackart` (
  `AracId` INT NOT NULL AUTO_INCREMENT,
  `AracKodu` VARCHAR(30) NULL DEFAULT NULL,
  `AracAdi` VARCHAR(100) NULL DEFAULT NULL,
  `Plaka` VARCHAR(20) NULL DEFAULT NULL,
  PRIMARY KEY (`AracId`),
  KEY `ix_ch_arackart_AracAdi` (`AracAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Vehicle expenses, in lira. KayitTipi is the expense type (a code of type 60); PerAdi the staff
-- member's name as typed. Expenses post nothing to cash or ledger.
CREATE TABLE IF NOT EXISTS `ch_arachareket` (
  `HareketId` INT NOT NULL AUTO_INCREMENT,
  `AracId` INT NOT NULL DEFAULT 0,
  `KayitTipi` INT NOT NULL DEFAULT 0,
  `Tarih` DATE NULL DEFAULT NULL,
  `BelgeNo` VARCHAR(50) NULL DEFAULT NULL,
  `Tutar` DOUBLE NOT NULL DEFAULT 0,
  `Aciklama` TEXT NULL,
  `PerAdi` VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (`HareketId`),
  KEY `ix_ch_arachareket_AracId` (`AracId`, `Tarih`),
  KEY `ix_ch_arachareket_KayitTipi` (`KayitTipi`),
  KEY `ix_ch_arachareket_Tarih` (`Tarih`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
