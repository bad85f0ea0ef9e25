-- Company database: writing the daily exchange rates (dovizkur).

-- One rate of a currency for a day (P_Tarih as 'yyyy-MM-dd'). Id 0 writes the currency's row of
-- that day: a new row, or a new rate for the row that exists, so a rate typed in twice or taken
-- twice from the central bank leaves one row. An id above 0 changes that row (currency, day and
-- rate); when another row of the same currency and day exists the unique key refuses it (error
-- 1062). Refused with SQLSTATE 45000 and a message for the user: a rate not above 0, the base
-- currency (DovizId 1, the lira, has no rates), a currency that does not exist, a date that is not
-- a date, and a row to change that no longer exists.
DROP PROCEDURE IF EXISTS `dovizkur_iu`
GO
CREATE PROCEDURE `dovizkur_iu`(
  IN `P_DovizKurId` INT,
  IN `P_DovizId` INT,
  IN `P_Tarih` VARCHAR(10),
  IN `P_Kur` DOUBLE
)
MODIFIES SQL DATA
BEGIN
  DECLARE `v_Tarih` DATE DEFAULT NULL;
  IF `P_Kur` IS NULL OR NOT (`P_Kur` > 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Döviz kuru sıfırdan büyük olmalıdır!';
  END IF;
  IF `P_DovizId` = 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Türk Lirası (ana para birimi) için döviz kuru girilmez!';
  END IF;
  IF `P_DovizId` IS NULL OR NOT EXISTS (SELECT 1 FROM `doviz` WHERE `DovizId` = `P_DovizId`) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Döviz Tipi Seçiniz!';
  END IF;
  -- A day of the calendar only: checked before it is assigned, as strict mode refuses to store
  -- an impossible date with an error of its own.
  IF `P_Tarih` REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND `P_Tarih` <> '0000-00-00'
     AND DATE_FORMAT(DATE_ADD(`P_Tarih`, INTERVAL 0 DAY), '%Y-%m-%d') = `P_Tarih` THEN
    SET `v_Tarih` = `P_Tarih`;
  END IF;
  IF `v_Tarih` IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Kur Tarihi Giriniz!';
  END IF;

  IF IFNULL(`P_DovizKurId`, 0) > 0 THEN
    IF NOT EXISTS (SELECT 1 FROM `dovizkur` WHERE `DovizKurId` = `P_DovizKurId`) THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Değiştirilecek kur kaydı bulunamadı; başka bir kullanıcı silmiş olabilir.';
    END IF;
    UPDATE `dovizkur` SET `DovizId` = `P_DovizId`, `Tarih` = `v_Tarih`, `Kur` = `P_Kur`
     WHERE `DovizKurId` = `P_DovizKurId`;
  ELSE
    INSERT INTO `dovizkur` (`DovizId`, `Tarih`, `Kur`) VALUES (`P_DovizId`, `v_Tarih`, `P_Kur`)
      ON DUPLICATE KEY UPDATE `Kur` = `P_Kur`;
  END IF;
END
GO
