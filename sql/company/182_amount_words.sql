-- Company database: an amount in Turkish words, as printed invoices state their grand total
-- ("Yüz Elli Yedi TL Elli KR"). The words and scales are the program's own (the collection receipt
-- spells amounts the same way): groups of three digits, "Bin" alone for one thousand.

-- The words of a whole number from 1, separated by single blanks; empty for 0 or less.
DROP FUNCTION IF EXISTS `_toolsayiyazi`
GO
CREATE FUNCTION `_toolsayiyazi`(`P_Sayi` BIGINT) RETURNS VARCHAR(400)
DETERMINISTIC
BEGIN
  DECLARE vSayi BIGINT DEFAULT 0;
  DECLARE vGrup INT DEFAULT 0;
  DECLARE vBasamak INT DEFAULT 0;
  DECLARE vYuz VARCHAR(20);
  DECLARE vMetin VARCHAR(100);
  DECLARE vSonuc VARCHAR(400) DEFAULT '';
  SET vSayi = IFNULL(`P_Sayi`, 0);
  WHILE vSayi > 0 DO
    SET vGrup = vSayi MOD 1000;
    SET vSayi = vSayi DIV 1000;
    IF vGrup > 0 THEN
      SET vYuz = CASE WHEN vGrup DIV 100 = 0 THEN NULL
                      WHEN vGrup DIV 100 = 1 THEN 'Yüz'
                      ELSE CONCAT(ELT(vGrup DIV 100, 'Bir', 'İki', 'Üç', 'Dört', 'Beş', 'Altı', 'Yedi', 'Sekiz', 'Dokuz'), ' Yüz')
                 END;
      -- ELT gives NULL for 0, and CONCAT_WS leaves NULLs out.
      SET vMetin = CONCAT_WS(' ', vYuz,
                             ELT((vGrup DIV 10) MOD 10, 'On', 'Yirmi', 'Otuz', 'Kırk', 'Elli', 'Altmış', 'Yetmiş', 'Seksen', 'Doksan'),
                             ELT(vGrup MOD 10, 'Bir', 'İki', 'Üç', 'Dört', 'Beş', 'Altı', 'Yedi', 'Sekiz', 'Dokuz'));
      IF vBasamak = 1 AND vGrup = 1 THEN
        SET vMetin = 'Bin';
      ELSEIF vBasamak > 0 THEN
        SET vMetin = CONCAT(vMetin, ' ', ELT(LEAST(vBasamak, 5), 'Bin', 'Milyon', 'Milyar', 'Trilyon', 'Katrilyon'));
      END IF;
      SET vSonuc = CONCAT_WS(' ', vMetin, NULLIF(vSonuc, ''));
    END IF;
    SET vBasamak = vBasamak + 1;
  END WHILE;
  RETURN vSonuc;
END
GO

-- The amount in words: the lira part, a blank and P_Birim; when there are kuruş, a blank, their
-- words, a blank and P_AltBirim. The amount is rounded first as every amount of the program is
-- (on its decimal value, half away from zero) to P_Basamak decimals; kuruş are hundredths, so
-- P_Basamak counts up to 2 (0 drops the kuruş after rounding). 0 is "Sıfır" with P_Birim, an amount
-- below one lira has only its kuruş, a negative amount starts with "Eksi"; an amount of 10^18 or
-- more has no words (NULL).
DROP FUNCTION IF EXISTS `_tooltutaryazicevir`
GO
CREATE FUNCTION `_tooltutaryazicevir`(`P_Tutar` DOUBLE, `P_Birim` VARCHAR(20), `P_AltBirim` VARCHAR(20), `P_Basamak` INT)
RETURNS VARCHAR(500)
DETERMINISTIC
BEGIN
  DECLARE vBasamak INT DEFAULT 2;
  DECLARE vTutar DECIMAL(30,6) DEFAULT 0;
  DECLARE vLira BIGINT DEFAULT 0;
  DECLARE vKurus INT DEFAULT 0;
  SET vBasamak = LEAST(GREATEST(IFNULL(`P_Basamak`, 2), 0), 2);
  -- Beyond the largest scale word there are no words: no text rather than a wrong one.
  IF ABS(IFNULL(`P_Tutar`, 0)) >= 1e18 THEN
    RETURN NULL;
  END IF;
  SET vTutar = ROUND(CAST(IFNULL(`P_Tutar`, 0) AS DECIMAL(30,6)), vBasamak);
  SET vLira = FLOOR(ABS(vTutar));
  SET vKurus = ROUND((ABS(vTutar) - vLira) * 100);
  IF vLira = 0 AND vKurus = 0 THEN
    RETURN CONCAT_WS(' ', 'Sıfır', NULLIF(TRIM(IFNULL(`P_Birim`, '')), ''));
  END IF;
  RETURN CONCAT_WS(' ',
                   IF(vTutar < 0, 'Eksi', NULL),
                   IF(vLira > 0, CONCAT_WS(' ', _toolsayiyazi(vLira), NULLIF(TRIM(IFNULL(`P_Birim`, '')), '')), NULL),
                   IF(vKurus > 0, CONCAT_WS(' ', _toolsayiyazi(vKurus), NULLIF(TRIM(IFNULL(`P_AltBirim`, '')), '')), NULL));
END
GO
