-- Company database: the guards behind the unique document numbers. Outgoing invoices, outgoing
-- dispatch notes and collection receipts must not share a number, while incoming documents may
-- repeat the numbers of different suppliers and an empty number or "0" means "none". Each table has
-- a helper column that is 1 on a row whose number must be unique and NULL otherwise; a unique key
-- over (number, helper) then refuses a second such row (error 1062), whichever workstation or
-- statement writes it. These triggers fill the helper column on every insert and update, so no
-- writer has to remember it.

DROP TRIGGER IF EXISTS `ch_fatura_numara_bi`
GO
CREATE TRIGGER `ch_fatura_numara_bi` BEFORE INSERT ON `ch_fatura` FOR EACH ROW
  SET NEW.`SatisNoKilit` = IF(NEW.`IslemTipi` = 2 AND TRIM(IFNULL(NEW.`FaturaNo`, '')) NOT IN ('', '0'), 1, NULL)
GO
DROP TRIGGER IF EXISTS `ch_fatura_numara_bu`
GO
CREATE TRIGGER `ch_fatura_numara_bu` BEFORE UPDATE ON `ch_fatura` FOR EACH ROW
  SET NEW.`SatisNoKilit` = IF(NEW.`IslemTipi` = 2 AND TRIM(IFNULL(NEW.`FaturaNo`, '')) NOT IN ('', '0'), 1, NULL)
GO

DROP TRIGGER IF EXISTS `ch_carihareket_makbuz_bi`
GO
CREATE TRIGGER `ch_carihareket_makbuz_bi` BEFORE INSERT ON `ch_carihareket` FOR EACH ROW
  SET NEW.`TahsilatNoKilit` = IF(NEW.`KayitTipi` = 2 AND TRIM(IFNULL(NEW.`MakbuzNo`, '')) NOT IN ('', '0'), 1, NULL)
GO
DROP TRIGGER IF EXISTS `ch_carihareket_makbuz_bu`
GO
CREATE TRIGGER `ch_carihareket_makbuz_bu` BEFORE UPDATE ON `ch_carihareket` FOR EACH ROW
  SET NEW.`TahsilatNoKilit` = IF(NEW.`KayitTipi` = 2 AND TRIM(IFNULL(NEW.`MakbuzNo`, '')) NOT IN ('', '0'), 1, NULL)
GO

DROP TRIGGER IF EXISTS `dp_dhareket_belge_bi`
GO
CREATE TRIGGER `dp_dhareket_belge_bi` BEFORE INSERT ON `dp_dhareket` FOR EACH ROW
  SET NEW.`CikisIrsaliye` = IF(NEW.`KayitTipi` = 13 AND NEW.`IslemTipi` = 2
                               AND TRIM(IFNULL(NEW.`BelgeNo`, '')) NOT IN ('', '0'), 1, NULL)
GO
DROP TRIGGER IF EXISTS `dp_dhareket_belge_bu`
GO
CREATE TRIGGER `dp_dhareket_belge_bu` BEFORE UPDATE ON `dp_dhareket` FOR EACH ROW
  SET NEW.`CikisIrsaliye` = IF(NEW.`KayitTipi` = 13 AND NEW.`IslemTipi` = 2
                               AND TRIM(IFNULL(NEW.`BelgeNo`, '')) NOT IN ('', '0'), 1, NULL)
GO
