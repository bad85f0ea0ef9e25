-- Company database: the stored free reports (SQL queries and web-gateway pages) and the customer
-- ledger brought over from the outside accounting package, read by the bulk balance SMS window.
-- Every piece between "GO" lines is sent to the server as one statement.

-- Free SQL reports: the stored query runs unchanged on the company database.
CREATE TABLE IF NOT EXISTS `tool_serbestrapor` (
  `RaporId`  INT NOT NULL AUTO_INCREMENT,
  `RaporAdi` VARCHAR(255) NULL DEFAULT NULL,
  `RaporAck` TEXT NULL,
  `RaporSQL` MEDIUMTEXT NULL,
  PRIMARY KEY (`RaporId`),
  KEY `ix_tool_serbestrapor_RaporAdi` (`RaporAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Web reports: `PHPAdi` is the page folder on the web gateway; `Tip` "E" shows the page inside the
-- program, anything else in the system's browser.
CREATE TABLE IF NOT EXISTS `tool_serbestrapor_php` (
  `RaporId`  INT NOT NULL AUTO_INCREMENT,
  `RaporAdi` VARCHAR(255) NULL DEFAULT NULL,
  `RaporAck` TEXT NULL,
  `PHPAdi`   VARCHAR(255) NULL DEFAULT NULL,
  `Tip`      VARCHAR(5)   NULL DEFAULT NULL,
  PRIMARY KEY (`RaporId`),
  KEY `ix_tool_serbestrapor_php_RaporAdi` (`RaporAdi`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO

-- Customer ledger movements of the outside accounting package, filled by its transfer; the program
-- only sums `Borc` and `Alacak` per customer.
CREATE TABLE IF NOT EXISTS `ch_carihareket_netsis` (
  `Id`     INT NOT NULL AUTO_INCREMENT,
  `CariId` INT NOT NULL DEFAULT 0,
  `Borc`   DOUBLE NOT NULL DEFAULT 0,
  `Alacak` DOUBLE NOT NULL DEFAULT 0,
  PRIMARY KEY (`Id`),
  KEY `ix_ch_carihareket_netsis_CariId` (`CariId`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci
GO
